// A small station for the shop and minigame tests: the managers, the two camera rigs, one
// pizza shop with three decoration cards in a sequence (A, B, C) and their confirm panel, and
// a hire panel with two hireable shops in a sequence (Ice, Fish).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camera_ui/camera_system.h"
#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "platform/base/data_folder.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/particle_system.h"
#include "platform/path/grid_graph.h"
#include "platform/path/path_grid.h"
#include "platform/save/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "shops/decoration.h"
#include "shops/item_purchase_info.h"
#include "shops/pompets_item_ui.h"
#include "shops/purchase_decoration.h"
#include "shops/shop_state.h"
#include "station/station_manager.h"
#include "support/engine_fixture.h"
#include "tutorial/tutorial_manager.h"

namespace ws::testing {

/// Counts the grid's rescans: every full scan asks its obstacle source once.
class CountingObstacles : public ObstacleSource {
 public:
  // Adds no shape, so the grid receives no obstacle from this source; only the number of calls is
  // kept.
  void CollectObstacles(Rect, std::vector<ObstacleShape>&) override { ++scans; }
  // Adds up over the whole test, across scene loads and Restart, because the fixture owns this
  // object and Build does not reset it. To measure one action, compare the count before and after
  // it.
  int scans = 0;
};

// What a test needs of one product card. The pointers lead into the loaded scene and Build fills
// them anew at each load, so a copy kept across Restart points into the engine that is gone.
struct CardObjects {
  ItemPurchaseInfo* card = nullptr;
  Decoration* decoration = nullptr;
  Button* button = nullptr;
  GameObject* bought = nullptr;  // AlreadyPurchasedImage
  GameObject* locked = nullptr;  // NotAvailableToPurchaseImage
};

// The same for one hire card. A card starts with its lock shown and its keeper and hired text
// hidden, and its shop object is hidden as well.
struct HireObjects {
  PompetsItemUI* card = nullptr;
  Decoration* shopObject = nullptr;  // the hireable shop (with its ShopState)
  GameObject* keeper = nullptr;      // Pompets2D
  GameObject* notAvailable = nullptr;
  GameObject* lock = nullptr;
  GameObject* hiredText = nullptr;
};

// Read inside Build, so a change takes effect at the next load: set it before LoadStation, or
// before Restart to play a game whose data has changed since the save.
struct StationOptions {
  bool tutorialDone = true;
  bool menuShownAtLoad = false;
  bool hirePanelShownAtLoad = false;
  std::vector<std::string> sceneNames = {"PizzaAssembly"};
  int32_t shopEarnings = 20;
  int32_t gemsGift = 5;
  int32_t decorationCost = 100;
  int32_t decorationRevenue = 10;
  int32_t hireCost = 50;
};

// Set `options`, call LoadStation, then act through the members below. They stay null or empty
// until Build has run.
class ShopTest : public EngineTest {
 protected:
  ShopTest() { engine->Get<Screen>().SetSize(1280, 720); }
  ~ShopTest() override {
    // Members of this class are destroyed before those of the base, so without this line the
    // engine would outlive `obstacles`, to which the grid holds a pointer.
    engine.reset();  // the scene goes first: its shops and station unhook themselves
  }

  /// Loads "Main 1"; `configure` runs inside the builder, before anything awakes.
  void LoadStation(std::function<void()> configure = {}) {
    // Kept as a member because the scene builder runs it and Restart needs it again. Restart
    // passes the member itself, but by value, so the move here takes from a copy.
    configure_ = std::move(configure);
    // Registered once per engine. The lambda captures the fixture, not the options, so a later
    // load sees the values and the `configure_` of that moment.
    if (engine->BuildIndexOf("Main 1") < 0) engine->RegisterScene("Main 1", [this](Engine& e, Scene&) { Build(e); });
    engine->LoadScene("Main 1");
    // One frame lets the Start methods run, so the shop has already joined the game manager when
    // the test goes on.
    StepFrames(1);
  }

  /// The game closed and started again on the same data folder: a fresh engine loads the
  /// station, whose save store restores the last auto-save.
  void Restart() {
    // The old engine goes before the new one exists: the station's and the game manager's events
    // are static, so listeners of both engines could otherwise be subscribed at once.
    engine.reset();
    auto c = std::make_unique<FakeClock>(DateTime::FromParts(2026, 3, 2, 10, 0, 0));
    // The raw pointer is taken before the move hands the clock to the engine. It is valid only as
    // long as that engine lives, hence a new one here.
    clock = c.get();
    engine = std::make_unique<Engine>();
    engine->SetClock(std::move(c));
    // Must come before the load, which restores the save from this folder.
    engine->Get<DataFolder>().Set(dataDir.path());
    engine->Get<Screen>().SetSize(1280, 720);
    // Must also come before the load: a scene name restored from the save is dropped from the
    // shop's list when no scene of the build bears it.
    for (auto& [name, builder] : scenes_) engine->RegisterScene(name, builder);
    LoadStation(configure_);
  }

  /// Registers a minigame scene here and on the engine of every later Restart, as the game's
  /// build list is the same on every start.
  void RegisterScene(const std::string& name, SceneBuilder builder) {
    // A known name keeps its first builder. A `configure` that registers scenes runs again at
    // every Restart and stops here, so `scenes_` does not collect duplicates.
    if (engine->BuildIndexOf(name) >= 0) return;
    // Copied into the list first, since the next line moves the builder away.
    scenes_.emplace_back(name, builder);
    engine->RegisterScene(name, std::move(builder));
  }

  /// Shows the products menu the way its button does; Start of cards shown for the first time
  /// runs with the next frame.
  void OpenMenu() {
    shop->OpenShopProductsMenu();
    StepFrames(1);
  }
  /// Taps card `i` and confirms.
  void Buy(int i) {
    // `i` is 0 to 2 and is not checked. The tap comes first, as it is the step that chooses the
    // item; the shared panel knows no card of its own.
    cards[static_cast<size_t>(i)].card->SetItemInfo();
    confirmCanvas->SetActive(true);
    // Calls the panel directly instead of pressing `confirmButton`, and steps no frame: a test
    // that waits for something in a later frame must step it itself.
    confirm->Purchase();
  }

  // Asks the current engine's audio system, so plays from before a Restart are not counted. The
  // decorations' clips are SpawnA, SpawnB and SpawnC.
  int Plays(std::string_view clip) { return engine->Get<AudioSystem>().CountPlays(clip); }

  StationOptions options;
  // Lives in the fixture rather than in the scene, so its address stays the same for the grid of
  // every load.
  CountingObstacles obstacles;
  TutorialManager* tutorial = nullptr;
  GameManager* game = nullptr;
  EconomyManager* economy = nullptr;
  CameraSystem* camera = nullptr;
  StationManager* station = nullptr;
  VirtualCamera* cameraMain = nullptr;
  VirtualCamera* cameraShop = nullptr;
  ShopState* shop = nullptr;
  GameObject* shopUI = nullptr;
  GameObject* decorationCanvas = nullptr;
  Text* levelText = nullptr;
  ParticleSystem* levelupGems = nullptr;
  ParticleSystem* tutorialLevelupGems = nullptr;
  // In sequence order: index 0 is decoration A, 1 is B and 2 is C.
  std::vector<CardObjects> cards;
  PurchaseDecoration* confirm = nullptr;
  GameObject* confirmCanvas = nullptr;
  Button* confirmButton = nullptr;
  GameObject* notEnough = nullptr;
  Image* confirmImage = nullptr;
  Text* confirmTitle = nullptr;
  Text* confirmEarning = nullptr;
  Text* confirmCost = nullptr;
  GameObject* hirePanel = nullptr;
  GameObject* hireFailure = nullptr;
  // Index 0 is Ice, 1 is Fish.
  std::vector<HireObjects> hires;

 private:
  // Returns its argument, so that a creation call can be wrapped. An object hidden inside the
  // builder does not start with the scene; its components start once it is first shown.
  static GameObject* Hidden(GameObject* g) {
    g->SetActive(false);
    return g;
  }
  // With play on awake and emission both off, the system makes no particles by itself, so the
  // count a test reads is what the shop asked for.
  ParticleSystem* Burst(const std::string& name, Transform* parent) {
    auto* p = engine->CreateObject(name, parent)->AddComponent<ParticleSystem>();
    p->main.playOnAwake = false;
    p->emission.enabled = false;
    return p;
  }
  static Button* ButtonOn(GameObject* g) {
    g->AddComponent<Image>();
    return g->AddComponent<Button>();
  }

  void Build(Engine& e) {
    // Build runs again at every Restart. Without the clearing, the second run would leave six
    // cards, and `cards[0]` would still point into the old engine.
    cards.clear();
    hires.clear();
    tutorial = e.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    tutorial->TutorialDone = options.tutorialDone;
    game = e.CreateObject("GameManager")->AddComponent<GameManager>();
    economy = e.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
    camera = e.CreateObject("CameraSystem")->AddComponent<CameraSystem>();
    // Starts free, so that a test can see the shop lock it and release it again.
    camera->CameraCanMove = true;
    station = e.CreateObject("StationManager")->AddComponent<StationManager>();
    auto* grid = e.CreateObject("PathGrid")->AddComponent<PathGrid>();
    grid->width = grid->height = 8;
    grid->obstacleSource = &obstacles;

    e.CreateObject("MainCamera")->AddComponent<Camera>()->gameObject()->tag = "MainCamera";
    cameraMain = e.CreateObject("CameraMain")->AddComponent<VirtualCamera>();
    // The station view outranks the close-up at the start, 10 against 9. Opening the products menu
    // lifts the close-up to 11, and resetting brings it back to 9.
    cameraMain->priority = 10;
    cameraShop = e.CreateObject("CameraShop")->AddComponent<VirtualCamera>();
    cameraShop->priority = 9;

    Canvas* canvas = CreateCanvas(e, "StationCanvas");
    Transform* ui = canvas->transform();

    GameObject* shopObject = e.CreateObject("PizzaShop");
    shop = shopObject->AddComponent<ShopState>();
    shop->SceneNames = options.sceneNames;
    shop->ShopEarnings = options.shopEarnings;
    shop->GemsGiftEveryDecorationPurchase = options.gemsGift;
    shop->CameraMain = cameraMain;
    shop->CameraShop = cameraShop;
    levelText = CreateUiObject(e, "LevelText", ui)->AddComponent<Text>();
    shop->ShopLevelText = levelText;
    levelupGems = Burst("LevelupGems", shopObject->transform());
    tutorialLevelupGems = Burst("TutoralLevelupGems", shopObject->transform());
    shop->LevelupGems = levelupGems;
    shop->TutoralLevelupGems = tutorialLevelupGems;
    // A child of the canvas, not of the shop, so its active state changes independently of the
    // shop object.
    decorationCanvas = CreateUiObject(e, "DecorationCanvas", ui);
    shop->DecorationCavas = decorationCanvas;

    // Decorations of the shop, bought when shown.
    GameObject* decorations = e.CreateObject("Decorations", shopObject->transform());
    std::vector<Decoration*> bought;
    for (const char* n : {"A", "B", "C"}) {
      // Hidden before the Decoration is added, because being shown is what counts as bought.
      GameObject* d = Hidden(e.CreateObject(std::string("Decoration") + n, decorations->transform()));
      bought.push_back(AddDecoration(*d));
      auto* sound = d->AddComponent<AudioSource>();
      // One clip name per decoration lets Plays tell which of the three made its sound.
      sound->clip = std::string("Spawn") + n;
      bought.back()->SpawnAudio = sound;
    }

    // The products menu: three cards and the shared confirm panel.
    shopUI = CreateUiObject(e, "ShopUI", ui);
    shop->ShopUI = shopUI;
    confirmCanvas = Hidden(CreateUiObject(e, "ConfirmCanvas", ui));
    confirm = confirmCanvas->AddComponent<PurchaseDecoration>();
    confirmButton = ButtonOn(CreateUiObject(e, "Confirm", confirmCanvas->transform()));
    confirm->ConfirmButton = confirmButton;
    confirm->ConfirmCanvas = confirmCanvas;
    // Placed beside the confirm panel and not inside it, so it can be visible while the panel is
    // closed.
    notEnough = Hidden(CreateUiObject(e, "NotEnoughCoins", ui));
    confirm->NotEnoughUI = notEnough;
    confirmImage = CreateUiObject(e, "ItemImage", confirmCanvas->transform())->AddComponent<Image>();
    confirmTitle = CreateUiObject(e, "ItemTitle", confirmCanvas->transform())->AddComponent<Text>();
    confirmEarning = CreateUiObject(e, "ItemEarning", confirmCanvas->transform())->AddComponent<Text>();
    confirmCost = CreateUiObject(e, "ItemCost", confirmCanvas->transform())->AddComponent<Text>();
    for (size_t i = 0; i < bought.size(); ++i) {
      GameObject* g = CreateUiObject(e, "Card" + std::to_string(i), shopUI->transform());
      CardObjects c;
      c.card = g->AddComponent<ItemPurchaseInfo>();
      c.decoration = bought[i];
      c.button = ButtonOn(CreateUiObject(e, "Buy", g->transform()));
      c.bought = Hidden(CreateUiObject(e, "Bought", g->transform()));
      c.locked = Hidden(CreateUiObject(e, "Locked", g->transform()));
      // Numbered from 0, while the scene objects bear letters: "Decoration 0" is the item of
      // object DecorationA.
      c.card->ItemName = "Decoration " + std::to_string(i);
      c.card->ItemCost = options.decorationCost;
      c.card->ItemRevenue = options.decorationRevenue;
      c.card->ItemButton = c.button;
      c.card->AlreadyPurchasedImage = c.bought;
      c.card->NotAvailableToPurchaseImage = c.locked;
      c.card->ShopCanvasThisItemBelongsTo = shopUI;
      // This image and the three texts below exist once, on the confirm panel, and all cards share
      // them; they can show only one item at a time.
      c.card->ItemImage = confirmImage;
      c.card->ItemTitleText = confirmTitle;
      c.card->ItemEarningText = confirmEarning;
      c.card->ItemCostText = confirmCost;
      c.card->DecorationToBuy = c.decoration;
      c.card->PurchaseDecorationUI = confirm;
      c.card->Shop = shop;
      // Links both ways. Card 1 gets decoration A as its predecessor and becomes the NextItem of
      // card 0. `cards.back()` is still the preceding card because the current one is pushed only
      // afterwards. The first card keeps no predecessor and the last no successor.
      if (i > 0) {
        c.card->PreviousDecoration = bought[i - 1]->gameObject();
        cards.back().card->NextItem = c.card;
      }
      cards.push_back(c);
    }

    // The hire panel: two hireable shops, each with its shop-keeper picture.
    hirePanel = CreateUiObject(e, "HirePanel", ui);
    hireFailure = Hidden(CreateUiObject(e, "NotEnoughGems", ui));
    GameObject* previousKeeper = nullptr;
    for (const char* n : {"Ice", "Fish"}) {
      HireObjects h;
      // Hidden before its ShopState is added, so a shop not yet hired does not join the game
      // manager's list when the station loads.
      GameObject* s = Hidden(e.CreateObject(std::string(n) + "Shop"));
      h.shopObject = AddDecoration(*s);
      // IceMinigame and FishMinigame are only names here; a test that opens a hired shop must
      // register the scene first.
      s->AddComponent<ShopState>()->SceneNames = {std::string(n) + "Minigame"};
      GameObject* g = CreateUiObject(e, std::string("Hire") + n, hirePanel->transform());
      h.card = g->AddComponent<PompetsItemUI>();
      h.keeper = Hidden(CreateUiObject(e, "Keeper", g->transform()));
      h.keeper->AddComponent<SaveActiveState>();
      h.notAvailable = CreateUiObject(e, "NotAvailable", g->transform());
      h.lock = CreateUiObject(e, "Lock", g->transform());
      h.hiredText = Hidden(CreateUiObject(e, "Hired", g->transform()));
      // Null for Ice, and Ice's keeper for Fish: the sequence hangs on the keeper pictures, not on
      // the shop objects.
      h.card->PreviousPompets2D = previousKeeper;
      h.card->ThisItemNotAvailableImage = h.notAvailable;
      h.card->Pompets2D = h.keeper;
      h.card->LockImage = h.lock;
      h.card->HiredText = h.hiredText;
      h.card->ShopToPurchase = h.shopObject;
      h.card->ShopGemsCost = options.hireCost;
      h.card->FailurePurchasePopup = hireFailure;
      h.card->ShopCanvasThisItemBelongstTo = hirePanel;
      previousKeeper = h.keeper;
      hires.push_back(h);
    }
    // The first shop-keeper needs no predecessor: its card is available from the start.
    hires[0].notAvailable->SetActive(false);
    // Hidden only now that the cards are in place, yet still inside the builder, so the cards do
    // not start before the menu is first opened.
    if (!options.menuShownAtLoad) shopUI->SetActive(false);
    if (!options.hirePanelShownAtLoad) hirePanel->SetActive(false);

    // Runs last, so it can override anything set above, for instance take the decorations button
    // away from the shop.
    if (configure_) configure_();
  }

  std::function<void()> configure_;
  // In order of registration, and filled only by RegisterScene; "Main 1" is not in it because
  // LoadStation registers that itself.
  std::vector<std::pair<std::string, SceneBuilder>> scenes_;
};

}  // namespace ws::testing
