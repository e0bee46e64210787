#include "scenes/station_scene.h"

#include <string>
#include <vector>

#include "camera_ui/camera_system.h"
#include "core/call_train.h"
#include "core/coin_town.h"
#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "core/idle_counter.h"
#include "core/salvadanaio.h"
#include "core/ticket_manager.h"
#include "customers/customer_template.h"
#include "platform/media/camera.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/path/path_grid.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "scenes/content.h"
#include "scenes/scene_kit.h"
#include "services/ad_overlay_view.h"
#include "services/rewarded_double.h"
#include "shops/decoration.h"
#include "shops/item_purchase_info.h"
#include "shops/pompets_item_ui.h"
#include "shops/purchase_decoration.h"
#include "shops/shop_state.h"
#include "station/station_manager.h"
#include "station/train_template.h"
#include "tutorial/tutorial_manager.h"

namespace ws::scenes {
namespace {

using namespace kit;

Vector3 At(Vector2 p) { return {p.x, p.y, 0}; }

Template* CoinTemplate(Engine& e) {
  if (Template* t = e.FindTemplate("CoinPickUp")) return t;
  return e.CreateTemplate("CoinPickUp", [](GameObject& root) {
    Engine& en = root.engine();
    SpriteRenderer* r = WorldPicture(en, root.transform(), "Coin", Sprites::Get("coin"), {}, 1.3f, 20);
    r->gameObject()->transform()->SetLocalPosition({0, 0, -0.5f});
    auto* hit = r->gameObject()->AddComponent<CircleCollider2D>();
    hit->SetIsTrigger(true);
    r->gameObject()->AddComponent<CoinTown>();
  });
}

Template* TrainTemplateFor(Engine& e, const content::Station& st) {
  if (Template* t = e.FindTemplate("Train")) return t;
  TrainLook look{.body = st.trainSprite, .arrivalSpeed = st.trainSpeed, .departureSpeed = st.trainSpeed,
                 .spawnInterval = st.spawnInterval};
  return e.CreateTemplate("Train", [look](GameObject& root) {
    BuildTrain(root, look);
    root.transform()->SetLocalScale({4, 4, 1});
    // Carriages behind the locomotive, so the train reads as a train.
    for (int i = 1; i <= 3; ++i) {
      GameObject* car = root.engine().CreateObject("Carriage " + std::to_string(i), root.transform());
      car->transform()->SetLocalPosition({-1.0f * static_cast<float>(i), 0, 0});
      auto* r = car->AddComponent<SpriteRenderer>();
      r->sprite = Sprites::Get("train");
      r->sortingLayer = SpriteRenderer::kObjectsLayer;
      r->sortingOrder = 5;
    }
  });
}

std::vector<Template*> CustomerTemplates(Engine& e, const content::Station& st, Template* coin) {
  std::vector<Template*> out;
  for (const content::CustomerKind& k : st.customers) {
    const std::string name = "Customer " + k.name;
    if (Template* t = e.FindTemplate(name)) {
      out.push_back(t);
      continue;
    }
    CustomerLook look{.id = k.id, .body = k.sprite, .coinReward = coin, .strollTime = st.strollTime,
                      .thinkingTime = st.thinkingTime, .wishTime = st.wishTime, .pettingTime = st.pettingTime};
    const bool pat = k.pat;
    out.push_back(e.CreateTemplate(name, [look, pat](GameObject& root) {
      if (pat)
        BuildPatCustomer(root, look);
      else
        BuildShopCustomer(root, look);
      root.transform()->SetLocalScale({2, 2, 1});
    }));
  }
  return out;
}

void BuildGround(Engine& e, const content::Station& st) {
  Transform* ground = e.CreateObject("Ground")->transform();
  const ::ws::Rect box = st.cameraBox;
  const Vector2 c = box.center();
  WorldShape(e, ground, "Grass", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(142, 196, 110)), c,
             {box.width + 40, box.height + 40}, 0);
  WorldShape(e, ground, "Plaza", Sprites::MakeShape(Sprite::Shape::RoundedRect, Color::Rgb(236, 222, 196), {100, 100}, 0.1f),
             {0, -5}, {96, 26}, 1);
  const float trackY = st.trackStop.y;
  WorldShape(e, ground, "Platform", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(176, 176, 186)),
             {0, st.boarding.y + 1.8f}, {box.width + 40, 5.5f}, 2);
  WorldShape(e, ground, "Platform edge", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(250, 214, 60)),
             {0, trackY - 2.4f}, {box.width + 40, 0.5f}, 3);
  WorldShape(e, ground, "Ballast", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(120, 104, 92)), {0, trackY},
             {box.width + 40, 4}, 2);
  for (int i = -36; i <= 36; ++i)
    WorldShape(e, ground, "Sleeper", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(92, 64, 44)),
               {static_cast<float>(i) * 2.2f, trackY}, {0.6f, 3.2f}, 3);
  for (float dy : {-1.0f, 1.0f})
    WorldShape(e, ground, "Rail", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(70, 70, 80)), {0, trackY + dy},
               {box.width + 40, 0.3f}, 4);
  WorldShape(e, ground, "Station roof", Sprites::MakeShape(Sprite::Shape::RoundedRect, Color::Rgb(190, 80, 70), {100, 100}, 0.2f),
             {0, trackY + 5}, {30, 3}, 3);
  for (const content::Placed& p : st.scenery) {
    SpriteRenderer* r = WorldPicture(e, e.CreateObject("Scenery")->transform(), p.name, p.sprite, p.position, p.size, 2);
    if (!p.label.empty()) WorldLabel(e, r->transform(), p.label, {0, -p.size * 0.6f - 0.6f}, 1.0f);
  }
}

struct Ui {
  Transform* canvas = nullptr;
  GameObject* notEnoughCoins = nullptr;
  GameObject* notEnoughGems = nullptr;
  PurchaseDecoration* confirm = nullptr;
};

// The counters along the top: coins, gems, tickets with their countdown and bar, the bank.
void BuildCounters(Transform* canvas, EconomyManager& economy, TicketManager& tickets, Salvadanaio& bank) {
  Image* bar = Picture(canvas, "TopBar", kTop, {0, 0}, {1280, 92}, Sprites::Get("panel_dark"));
  bar->preserveAspect = false;
  RectTransform* top = bar->rectTransform();
  auto counter = [top](const char* name, const char* sprite, float x) {
    Image* back = Picture(top, name, kLeft, {x, 0}, {190, 64}, Sprites::Get("panel"));
    back->preserveAspect = false;
    Picture(back->transform(), "Icon", kLeft, {6, 0}, {56, 56}, Sprites::Get(sprite));
    Text* t = Label(back->transform(), "Amount", kLeft, {66, 0}, {118, 56}, "0", 32);
    t->alignment = TextAnchor::MiddleLeft;
    t->fontStyle = FontStyle::Bold;
    return t;
  };
  economy.CoinsText = counter("Coins", "coin", 16);
  economy.GemsText = counter("Gems", "gem", 220);
  tickets.TicketText = counter("Tickets", "ticket", 424);
  tickets.TimerText = Label(top, "TicketTimer", kLeft, {626, 14}, {170, 30}, "30 : 00", 24, Color::white());
  tickets.progressBar = Bar(top, "TicketBar", kLeft, {626, -16}, {170, 22});
  Image* pig = Picture(top, "PiggyBank", kRight, {-16, 0}, {230, 64}, Sprites::Get("panel"));
  pig->preserveAspect = false;
  Picture(pig->transform(), "Icon", kLeft, {6, 0}, {56, 56}, Sprites::Get("piggy_bank"));
  Text* guadagno = Label(pig->transform(), "Guadagno", kLeft, {66, 0}, {158, 56}, "0", 32);
  guadagno->alignment = TextAnchor::MiddleLeft;
  guadagno->fontStyle = FontStyle::Bold;
  bank.GuadagnoText = guadagno;
}

void BuildSummary(Transform* canvas, Salvadanaio& bank) {
  RectTransform* panel = nullptr;
  GameObject* summary = Popup(canvas, "GuadagnoFinalUI", "Train departed!", "", {600, 380}, &panel);
  // The popup's own close button would leave the coins behind: the panel collects instead.
  Destroy(panel->Find("Close")->gameObject());
  Picture(panel, "Pig", kCenter, {-120, 30}, {120, 120}, Sprites::Get("piggy_bank"));
  Text* amount = Label(panel, "FinalGuadagno", kCenter, {70, 30}, {260, 90}, "0", 64);
  amount->fontStyle = FontStyle::Bold;
  bank.FinalGuadagnoText = amount;
  bank.GuadagnoFinalUI = summary;
  Button* collect = MakeButton(panel, "Collect", kBottom, {-140, 28}, {250, 76}, "Collect", Sprites::Get("coin"), "button_green");
  // Twice the coins after a rewarded advertisement.
  Button* twice = MakeButton(panel, "Double", kBottom, {140, 28}, {250, 76}, "Double", Sprites::Get("gem"), "button");
  auto* rewarded = summary->AddComponent<RewardedDouble>();
  rewarded->DoubleButton = twice;
  twice->onClick.Subscribe([rewarded] { rewarded->Watch(); });
  collect->onClick.Subscribe([] {
    if (Salvadanaio* b = Salvadanaio::Instance) b->CollectGuadagno();
  });
}

// The local advertising service's advertisement, over everything while it runs.
void BuildAdOverlay(Engine& e) {
  Canvas* canvas = CreateCanvas(e, "AdCanvas", 100);
  auto* view = canvas->gameObject()->AddComponent<AdOverlayView>();
  RectTransform* panel = Fill(canvas->transform(), "Advertisement");
  Image* back = Picture(panel, "Back", kCenter, {0, 0}, {1280, 720}, Sprites::Get("overlay"));
  back->rectTransform()->Stretch();
  Picture(panel, "Picture", kCenter, {0, 60}, {220, 220}, Sprites::Get("train"));
  view->Countdown = Label(panel, "Countdown", kCenter, {0, -100}, {700, 60}, "Advertisement", 40, kCream);
  Button* close = MakeButton(panel, "Close", kTopRight, {-30, -30}, {200, 70}, "Skip", nullptr, "button_red");
  close->onClick.Subscribe([view] { view->Close(); });
  view->Panel = panel->gameObject();
  view->CloseButton = close->gameObject();
  panel->gameObject()->SetActive(false);
}

void BuildIdlePurse(Transform* canvas, IdleCounter& idle) {
  Button* open = MakeButton(canvas, "IdlePurse", kBottomLeft, {20, 20}, {96, 96}, "", Sprites::Get("purse"), "button");
  RectTransform* panel = nullptr;
  GameObject* popup = Popup(canvas, "IdlePursePopup", "Idle purse", "A coin a minute, up to twenty.", {560, 360}, &panel);
  Text* amount = Label(panel, "Amount", kCenter, {0, -40}, {300, 60}, "0", 48);
  amount->fontStyle = FontStyle::Bold;
  Button* collect = MakeButton(panel, "CollectIdle", kBottomRight, {-24, 24}, {200, 64}, "Collect", nullptr, "button_green");
  idle.SalvadanaioPopup = popup;
  idle.SalvadanaioText = amount;
  IdleCounter* counter = &idle;
  open->onClick.Subscribe([counter] { counter->OpenPopup(); });
  collect->onClick.Subscribe([counter, popup] {
    counter->CollectCoins();
    popup->SetActive(false);
  });
  // The OK button of the popup closes without collecting; move it aside for Collect.
  GetRectTransform(panel->Find("Close")->gameObject())->SetAnchoredPosition({-110, 24});
}

void BuildSettings(Transform* canvas) {
  Button* open = MakeButton(canvas, "Settings", kBottomRight, {-20, 20}, {96, 96}, "", Sprites::Get("settings"), "button");
  GameObject* panel = Popup(canvas, "SettingsPanel", "Settings", "Whistlestop: run the station, serve the customers.\nThanks for playing!");
  open->onClick.Subscribe([panel] { panel->SetActive(true); });
}

// A shop's products menu: five cards in a row and the shared confirm panel.
GameObject* BuildProductsMenu(Transform* canvas, const content::Shop& shop, ShopState& state,
                              const std::vector<Decoration*>& decorations, Ui& ui) {
  RectTransform* panel = nullptr;
  GameObject* menu = Popup(canvas, shop.name + " Menu", shop.label + " decorations", "", {1180, 470}, &panel);
  ShopState* s = &state;
  // The popup's OK closes the menu through the shop, which frees the camera.
  Button* close = panel->Find("Close")->gameObject()->GetComponent<Button>();
  close->onClick.Subscribe([s] { s->ResetCameraShop(); });
  ItemPurchaseInfo* previous = nullptr;
  for (size_t i = 0; i < shop.decorations.size(); ++i) {
    const content::DecorationCard& d = shop.decorations[i];
    const float x = -460.0f + 230.0f * static_cast<float>(i);
    Image* card = Picture(panel, "Card " + std::to_string(i + 1), kCenter, {x, 10}, {210, 290}, Sprites::Get("panel_dark"));
    card->preserveAspect = false;
    Picture(card->transform(), "Picture", kTop, {0, -14}, {110, 110}, d.sprite);
    Text* name = Label(card->transform(), "Name", kTop, {0, -128}, {200, 40}, d.name, 24, Color::white());
    name->fontStyle = FontStyle::Bold;
    Label(card->transform(), "Revenue", kTop, {0, -166}, {200, 32}, "+" + std::to_string(d.revenue) + " per customer", 20,
          Color::Rgb(170, 230, 160));
    Button* buy = MakeButton(card->transform(), "Buy", kBottom, {0, 14}, {180, 58}, std::to_string(d.price),
                             Sprites::Get("coin"), "button_green");
    Image* bought = Picture(card->transform(), "Bought", kCenter, {}, {210, 290}, Sprites::Get("overlay"));
    bought->preserveAspect = false;
    Label(bought->transform(), "Text", kCenter, {0, 0}, {200, 60}, "✔ Bought", 30, Color::white());
    bought->gameObject()->SetActive(false);
    Image* locked = Picture(card->transform(), "Locked", kCenter, {}, {210, 290}, Sprites::Get("overlay"));
    locked->preserveAspect = false;
    Picture(locked->transform(), "Lock", kCenter, {0, 10}, {80, 80}, Sprites::Get("lock"));
    locked->gameObject()->SetActive(false);

    auto* info = card->gameObject()->AddComponent<ItemPurchaseInfo>();
    info->ItemSprite = d.sprite;
    info->ItemName = d.name;
    info->ItemRevenue = d.revenue;
    info->ItemCost = d.price;
    info->ItemButton = buy;
    info->AlreadyPurchasedImage = bought->gameObject();
    info->NotAvailableToPurchaseImage = locked->gameObject();
    info->ShopCanvasThisItemBelongsTo = menu;
    info->DecorationToBuy = decorations[i];
    info->PurchaseDecorationUI = ui.confirm;
    info->Shop = s;
    if (previous) {
      info->PreviousDecoration = decorations[i - 1]->gameObject();
      previous->NextItem = info;
    }
    // The confirm panel's picture and texts are filled by the card.
    info->ItemImage = ui.confirm->transform()->Find("Panel")->Find("Picture")->gameObject()->GetComponent<Image>();
    info->ItemTitleText = ui.confirm->transform()->Find("Panel")->Find("Title")->gameObject()->GetComponent<Text>();
    info->ItemEarningText = ui.confirm->transform()->Find("Panel")->Find("Earning")->gameObject()->GetComponent<Text>();
    info->ItemCostText = ui.confirm->transform()->Find("Panel")->Find("Cost")->gameObject()->GetComponent<Text>();
    GameObject* confirmPanel = ui.confirm->gameObject();
    buy->onClick.Subscribe([info, confirmPanel] {
      info->SetItemInfo();
      confirmPanel->SetActive(true);
    });
    previous = info;
  }
  return menu;
}

void BuildConfirm(Transform* canvas, Ui& ui) {
  RectTransform* panel = nullptr;
  GameObject* confirm = Popup(canvas, "ConfirmPurchase", "", "", {520, 420}, &panel);
  Picture(panel, "Picture", kCenter, {0, 50}, {130, 130}, Sprites::Get("gift"));
  Label(panel, "Earning", kCenter, {0, -40}, {400, 40}, "", 28, Color::Rgb(60, 140, 60));
  Image* price = Picture(panel, "PriceIcon", kCenter, {-50, -86}, {44, 44}, Sprites::Get("coin"));
  (void)price;
  Text* cost = Label(panel, "Cost", kCenter, {30, -86}, {140, 44}, "", 32);
  cost->fontStyle = FontStyle::Bold;
  GetRectTransform(panel->Find("Close")->gameObject())->SetAnchoredPosition({-120, 24});
  panel->Find("Close")->gameObject()->GetComponentInChildren<Text>(true)->text = "Back";
  Button* buy = MakeButton(panel, "Confirm", kBottom, {120, 24}, {200, 64}, "Buy", nullptr, "button_green");
  auto* purchase = confirm->AddComponent<PurchaseDecoration>();
  purchase->ConfirmButton = buy;
  purchase->ConfirmCanvas = confirm;
  purchase->NotEnoughUI = ui.notEnoughCoins;
  buy->onClick.Subscribe([purchase, confirm] {
    purchase->Purchase();
    // A purchase that went through leaves the panel up: close it over the menu.
    confirm->SetActive(false);
  });
  ui.confirm = purchase;
}

void BuildShops(Engine& e, const content::Station& st, GameManager& game, VirtualCamera* mainRig, Ui& ui,
                StationManager& station) {
  Transform* shops = e.CreateObject("Shops")->transform();
  Transform* canvas = ui.canvas;
  // The hire panel lists the hireable shops.
  RectTransform* hirePanel = nullptr;
  GameObject* hire = Popup(canvas, "HirePanel", "Hire a shop-keeper", "", {900, 420}, &hirePanel);
  Button* employee = MakeButton(canvas, "EmployeeButton", kBottomLeft, {136, 20}, {230, 96}, "Hire", Sprites::Get("shop_keeper"));
  employee->onClick.Subscribe([hire] { hire->SetActive(true); });
  station.EmployeeButton = employee;
  int hireIndex = 0;
  PompetsItemUI* previousCard = nullptr;
  GameObject* previousKeeper = nullptr;

  for (const content::Shop& shop : st.shops) {
    GameObject* g = e.CreateObject(shop.name, shops);
    g->transform()->SetPosition(At(shop.position));
    Decoration* hireable = shop.hireable ? AddDecoration(*g) : nullptr;
    WorldPicture(e, g->transform(), "Building", shop.sprite, shop.position, shop.size, 3);
    WorldLabel(e, g->transform(), shop.label, {0, -shop.size * 0.55f - 0.8f}, 1.3f);
    GameObject* keeper = WorldPicture(e, g->transform(), "ShopKeeper", Sprites::Get("shop_keeper"),
                                      shop.position + Vector2{shop.size * 0.55f, -0.5f}, 2.2f, 6)->gameObject();
    keeper->AddComponent<SaveActiveState>();
    keeper->SetActive(!shop.hireable);
    auto* state = g->AddComponent<ShopState>();
    state->ShopSprite = shop.sprite;
    state->SceneNames = shop.scenes;
    state->TakeOrderPosition = At(shop.takeOrder);
    state->ShopEarnings = shop.earnings;
    state->GemsGiftEveryDecorationPurchase = shop.gemGift;
    state->CameraMain = mainRig;
    GameObject* closeUp = e.CreateObject("ShopCamera", g->transform());
    closeUp->transform()->SetPosition(At(shop.position));
    auto* shopRig = closeUp->AddComponent<VirtualCamera>();
    shopRig->priority = mainRig->priority - 1;
    shopRig->orthographicSize = 12;
    state->CameraShop = shopRig;
    state->ShopLevelText = WorldLabel(e, g->transform(), "Lv 1", {shop.size * 0.5f, shop.size * 0.5f}, 1.0f,
                                      Color::Rgb(120, 60, 20));

    Transform* decoRoot = e.CreateObject("Decorations", g->transform())->transform();
    std::vector<Decoration*> decorations;
    for (const content::DecorationCard& d : shop.decorations) {
      SpriteRenderer* r = WorldPicture(e, decoRoot, d.name, d.sprite, d.position, d.size, 4);
      decorations.push_back(AddDecoration(*r->gameObject()));
      r->gameObject()->SetActive(false);
    }
    GameObject* menu = BuildProductsMenu(canvas, shop, *state, decorations, ui);
    state->ShopUI = menu;
    // The decorate button above the shop, hidden while a train is in.
    Canvas* decoCanvas = CreateCanvas(e, "DecorationCavas", 6, RenderMode::WorldSpace, g->transform());
    decoCanvas->rectTransform()->SetSizeDelta({4.5f, 1.6f});
    decoCanvas->rectTransform()->SetPosition(At(shop.position + Vector2{0, shop.size * 0.55f + 1.2f}));
    Button* decorate = MakeButton(decoCanvas->transform(), "Decorate", kCenter, {}, {4.5f, 1.6f}, "Decorate",
                                  Sprites::Get("sparkles"), "button");
    decorate->onClick.Subscribe([state] { state->OpenShopProductsMenu(); });
    state->DecorationCavas = decoCanvas->gameObject();

    if (shop.hireable) {
      const float x = -300.0f + 300.0f * static_cast<float>(hireIndex++);
      Image* card = Picture(hirePanel, shop.name + " Card", kCenter, {x, 10}, {260, 280}, Sprites::Get("panel_dark"));
      card->preserveAspect = false;
      Picture(card->transform(), "Picture", kTop, {0, -16}, {110, 110}, shop.sprite);
      Label(card->transform(), "Name", kTop, {0, -130}, {240, 40}, shop.label, 28, Color::white())->fontStyle = FontStyle::Bold;
      Button* buy = MakeButton(card->transform(), "Hire", kBottom, {0, 16}, {200, 58}, std::to_string(shop.hireGems),
                               Sprites::Get("gem"), "button_green");
      Image* hired = Picture(card->transform(), "Hired", kCenter, {}, {260, 280}, Sprites::Get("overlay"));
      hired->preserveAspect = false;
      Label(hired->transform(), "Text", kCenter, {}, {240, 60}, "✔ Hired", 30, Color::white());
      hired->gameObject()->SetActive(false);
      auto* cardUi = card->gameObject()->AddComponent<PompetsItemUI>();
      cardUi->Pompets2D = keeper;
      cardUi->PreviousPompets2D = previousKeeper;
      cardUi->ThisItemNotAvailableImage = hired->gameObject();
      cardUi->HiredText = hired->gameObject();
      cardUi->ShopToPurchase = hireable;
      cardUi->ShopGemsCost = shop.hireGems;
      cardUi->FailurePurchasePopup = ui.notEnoughGems;
      cardUi->ShopCanvasThisItemBelongstTo = hire;
      buy->onClick.Subscribe([cardUi, hire] {
        cardUi->BuyShop(cardUi->ShopGemsCost);
        if (cardUi->Pompets2D && cardUi->Pompets2D->activeSelf()) hire->SetActive(false);
      });
      previousCard = cardUi;
      g->SetActive(false);  // hired shops are shown by the purchase (and by the save)
    }
    previousKeeper = keeper;
    (void)game;
  }
  (void)previousCard;
}

}  // namespace

void BuildStation(Engine& e, Scene&) {
  const content::Content& c = content::Current();
  const content::Station& st = c.station;
  e.Get<EventSystem>();

  // Managers first: the shops and the station find them when they awake.
  auto* tutorial = e.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
  tutorial->TutorialDone = true;  // until the captain's tutorial is in the game
  GameObject* gameObject = e.CreateObject("GameManager");
  auto* game = gameObject->AddComponent<GameManager>();
  auto* records = gameObject->AddComponent<StationRecords>();
  auto* economy = e.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
  economy->CurrentCoins = st.startCoins;
  economy->CurrentGems = st.startGems;
  auto* tickets = e.CreateObject("TicketManager")->AddComponent<TicketManager>();
  tickets->CurrentTickets = st.startTickets;
  auto* bank = e.CreateObject("Salvadanaio")->AddComponent<Salvadanaio>();
  auto* idle = e.CreateObject("IdleCounter")->AddComponent<IdleCounter>();

  // Cameras: the rendering camera follows the live rig; the drag moves the rig's parent.
  GameObject* camObject = e.CreateObject("Main Camera");
  camObject->tag = "MainCamera";
  camObject->transform()->SetPosition({st.cameraStart.x, st.cameraStart.y, -10});
  auto* cam = camObject->AddComponent<Camera>();
  cam->backgroundColor = Color::Rgb(142, 196, 110);
  cam->orthographicSize = st.cameraStartSize;
  GameObject* parent = e.CreateObject("CameraParent");
  parent->transform()->SetPosition(At(st.cameraStart));
  auto* rig = e.CreateObject("StationCamera", parent->transform())->AddComponent<VirtualCamera>();
  rig->orthographicSize = st.cameraStartSize;
  rig->follow = parent->transform();
  game->MainVirtualCamera = rig;
  GameObject* boxObject = e.CreateObject("CameraBox");
  boxObject->transform()->SetPosition({st.cameraBox.center().x, st.cameraBox.center().y, 50});  // behind every tap target
  auto* box = boxObject->AddComponent<BoxCollider2D>();
  box->SetSize({st.cameraBox.width, st.cameraBox.height});
  box->SetIsTrigger(true);

  BuildGround(e, st);

  Template* coin = CoinTemplate(e);
  Template* train = TrainTemplateFor(e, st);
  std::vector<Vector3> spawn;
  for (Vector2 p : st.platformPoints) spawn.push_back(At(p));
  if (spawn.empty()) spawn.push_back(At(st.boarding));
  for (size_t i = 0; i < records->records.size(); ++i) {
    TrainCustomersData& r = records->records[i];
    r.TrainDuration = st.trains[i].duration;
    r.NumCustomers = st.trains[i].customers;
    r.MaxCustomersInScene = st.trains[i].maxOnStation;
    r.TrainTemplate = train;
    r.SpawnPosition = spawn;
  }
  game->TrainTutorial = &records->records[0];
  game->TrainLevel0 = &records->records[1];
  game->TrainLevel1 = &records->records[2];
  game->TrainLevel2 = &records->records[3];
  game->TrainLevel3 = &records->records[4];
  game->TrainLevel = 1;  // the tutorial train belongs to the tutorial
  for (Vector2 p : st.wanderPoints) game->Patrols.push_back(At(p));

  auto* grid = e.CreateObject("PathGrid")->AddComponent<PathGrid>();
  grid->center = st.cameraBox.center();
  grid->cellSize = 0.5f;
  grid->width = static_cast<int>(st.cameraBox.width / grid->cellSize);
  grid->height = static_cast<int>(st.cameraBox.height / grid->cellSize);

  auto* station = e.CreateObject("StationManager")->AddComponent<StationManager>();
  station->TrainStartPosition = At(st.trackStart);
  station->TrainTutStopPosition = At(st.trackStop);
  station->TrainStopPosition = At(st.trackReference);
  station->TrainEndPosition = At(st.trackEnd);
  station->CaptainTutPosition = At(st.boarding);
  station->SpawnPosition.push_back(At(st.boarding));
  for (Vector2 p : st.platformPoints) station->SpawnPosition.push_back(At(p));
  station->Customers = CustomerTemplates(e, st, coin);

  // The station interface, shown when the camera's intro ends.
  Canvas* canvas = CreateCanvas(e, "MainCanvas", 10);
  Ui ui;
  ui.canvas = canvas->transform();
  BuildCounters(ui.canvas, *economy, *tickets, *bank);
  GameObject* stationCanvas = Fill(ui.canvas, "TrainStationCanvas")->gameObject();
  stationCanvas->SetActive(false);
  GameObject* tutorialCanvas = Fill(ui.canvas, "StationTutorialCanvas")->gameObject();
  tutorialCanvas->SetActive(false);
  station->TrainStationCanvas = stationCanvas;
  station->StationTutorialCanvas = tutorialCanvas;
  GameObject* noTickets = Popup(ui.canvas, "NoEnoughTicketsPopup", "No tickets left",
                                "A new ticket arrives every 30 minutes.");
  auto* call = stationCanvas->AddComponent<CallTrain>();
  Button* callButton = MakeButton(stationCanvas->transform(), "CallTrain", kBottom, {0, 20}, {340, 100}, "Call a train",
                                  Sprites::Get("ticket"), "button_green");
  call->StationCanvas = stationCanvas;
  call->TicketButton = callButton;
  call->NoEnoughTicketsPopup = noTickets;
  callButton->onClick.Subscribe([call] { call->BuyTicket(); });
  ui.notEnoughCoins = Popup(ui.canvas, "NotEnoughCoins", "Not enough coins", "Serve more customers to earn coins.");
  ui.notEnoughGems = Popup(ui.canvas, "NotEnoughGems", "Not enough gems", "Decorations give gems: buy some first.");
  for (GameObject* p : {ui.notEnoughCoins}) {
    // Closing the not-enough popup frees the camera the purchase locked.
    p->transform()->Find("Panel")->Find("Close")->gameObject()->GetComponent<Button>()->onClick.Subscribe([] {
      if (CameraSystem* camera = CameraSystem::Instance) camera->CameraCanMove = true;
    });
  }
  BuildIdlePurse(ui.canvas, *idle);
  BuildSettings(ui.canvas);
  BuildConfirm(ui.canvas, ui);
  BuildShops(e, st, *game, rig, ui, *station);
  BuildSummary(ui.canvas, *bank);
  // Popups above the menus.
  for (const char* name : {"ConfirmPurchase", "NotEnoughCoins", "NotEnoughGems", "NoEnoughTicketsPopup", "GuadagnoFinalUI"})
    if (Transform* t = ui.canvas->Find(name)) t->SetAsLastSibling();

  BuildAdOverlay(e);

  auto* camera = e.CreateObject("CameraSystem")->AddComponent<CameraSystem>();
  camera->MainCamera = rig;
  camera->CameraParent = parent->transform();
  camera->box = box;
  camera->MainCanvas = canvas->gameObject();
  canvas->gameObject()->SetActive(false);
}

}  // namespace ws::scenes
