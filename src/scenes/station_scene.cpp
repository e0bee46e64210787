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
#include "ui_kit/popup.h"
#include "ui_kit/world.h"

namespace ws::scenes {
namespace {

using namespace kit;

Vector3 At(Vector2 p) { return {p.x, p.y, 0}; }

Template* CoinTemplate(Engine& e) {
  if (Template* t = e.FindTemplate("CoinPickUp")) return t;
  return e.CreateTemplate("CoinPickUp", [](GameObject& root) {
    Engine& en = root.engine();
    SpriteRenderer* r =
        WorldPicture(en, root.transform(), {.name = "Coin", .sprite = Sprites::Get("coin"), .size = 1.3f, .sortingOrder = 20});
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
  auto shape = [&](const char* name, const Sprite* sprite, Vector2 center, Vector2 size, int order) {
    WorldShape(e, ground, {.name = name, .sprite = sprite, .center = center, .size = size, .sortingOrder = order});
  };
  shape("Grass", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(142, 196, 110)), c, {box.width + 40, box.height + 40}, 0);
  shape("Plaza", Sprites::MakeShape(Sprite::Shape::RoundedRect, Color::Rgb(236, 222, 196), {100, 100}, 0.1f), {0, -5},
        {96, 26}, 1);
  const float trackY = st.trackStop.y;
  shape("Platform", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(176, 176, 186)), {0, st.boarding.y + 1.8f},
        {box.width + 40, 5.5f}, 2);
  shape("Platform edge", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(250, 214, 60)), {0, trackY - 2.4f},
        {box.width + 40, 0.5f}, 3);
  shape("Ballast", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(120, 104, 92)), {0, trackY}, {box.width + 40, 4}, 2);
  for (int i = -36; i <= 36; ++i)
    shape("Sleeper", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(92, 64, 44)), {static_cast<float>(i) * 2.2f, trackY},
          {0.6f, 3.2f}, 3);
  for (float dy : {-1.0f, 1.0f})
    shape("Rail", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(70, 70, 80)), {0, trackY + dy}, {box.width + 40, 0.3f}, 4);
  shape("Station roof", Sprites::MakeShape(Sprite::Shape::RoundedRect, Color::Rgb(190, 80, 70), {100, 100}, 0.2f),
        {0, trackY + 5}, {30, 3}, 3);
  for (const content::Placed& p : st.scenery) {
    SpriteRenderer* r = WorldPicture(e, e.CreateObject("Scenery")->transform(),
                                     {.name = p.name, .sprite = p.sprite, .position = p.position, .size = p.size, .sortingOrder = 2});
    if (!p.label.empty())
      WorldLabel(e, r->transform(), {.text = Key(p.label), .offset = {0, -p.size * 0.6f - 0.6f}, .height = 1.0f});
  }
}

// The shared confirm panel: its parts are filled by the card that opens it.
struct Confirm {
  PurchaseDecoration* purchase = nullptr;
  Image* picture = nullptr;
  Text* title = nullptr;
  Text* earning = nullptr;
  Text* cost = nullptr;
};

struct Ui {
  Transform* canvas = nullptr;
  GameObject* notEnoughCoins = nullptr;
  GameObject* notEnoughGems = nullptr;
  Confirm confirm;
};

// The counters along the top: coins, gems, tickets with their countdown and bar, the bank.
void BuildCounters(Transform* canvas, EconomyManager& economy, TicketManager& tickets, Salvadanaio& bank) {
  Image* bar = Picture(canvas, {.name = "TopBar", .anchor = kTop, .size = {1280, 92}, .sprite = Sprites::Get("panel_dark")});
  RectTransform* top = bar->rectTransform();
  // A counter: a back with an icon, and the amount beside it.
  auto counter = [top](const char* name, const char* sprite, Vector2 anchor, float x, float width,
                       const char* amountName = "Amount") {
    Transform* back = Picture(top, {.name = name, .anchor = anchor, .position = {x, 0}, .size = {width, 64},
                                    .sprite = Sprites::Get("panel")})
                          ->transform();
    Picture(back, {.name = "Icon", .anchor = kLeft, .position = {6, 0}, .size = {56, 56}, .sprite = Sprites::Get(sprite)});
    return Label(back, {.name = amountName, .anchor = kLeft, .position = {66, 0}, .size = {width - 72, 56},
                        .text = Literal("0"), .fontSize = 32, .bold = true, .alignment = TextAnchor::MiddleLeft});
  };
  economy.CoinsText = counter("Coins", "coin", kLeft, 16, 190);
  economy.GemsText = counter("Gems", "gem", kLeft, 220, 190);
  tickets.TicketText = counter("Tickets", "ticket", kLeft, 424, 190);
  tickets.TimerText = Label(top, {.name = "TicketTimer", .anchor = kLeft, .position = {626, 14}, .size = {170, 30},
                                  .text = Literal("30 : 00"), .fontSize = 24, .color = Color::white()});
  tickets.progressBar = Bar(top, {.name = "TicketBar", .anchor = kLeft, .position = {626, -16}, .size = {170, 22}});
  bank.GuadagnoText = counter("PiggyBank", "piggy_bank", kRight, -16, 230, "Guadagno");
}

void BuildSummary(Ui& ui, Salvadanaio& bank) {
  // Without a close button: the coins would be left behind; the panel collects instead.
  PopupParts summary = Popup(ui.canvas, {.name = "GuadagnoFinalUI", .title = Key("summary.title"), .panelSize = {600, 380},
                                         .closeButton = false});
  RectTransform* panel = summary.panel;
  Picture(panel, {.name = "Pig", .position = {-120, 30}, .size = {120, 120}, .sprite = Sprites::Get("piggy_bank")});
  bank.FinalGuadagnoText = Label(panel, {.name = "FinalGuadagno", .position = {70, 30}, .size = {260, 90},
                                         .text = Literal("0"), .fontSize = 64, .bold = true});
  bank.GuadagnoFinalUI = summary.root;
  Button* collect = MakeButton(panel, {.name = "Collect", .anchor = kBottom, .position = {-140, 28}, .size = {250, 76},
                                       .label = Key("button.collect"), .icon = Sprites::Get("coin"), .style = ButtonStyle::Green})
                        .button;
  // Twice the coins after a rewarded advertisement.
  Button* twice = MakeButton(panel, {.name = "Double", .anchor = kBottom, .position = {140, 28}, .size = {250, 76},
                                     .label = Key("summary.double"), .icon = Sprites::Get("gem")})
                      .button;
  GameObject* root = summary.root;
  auto* rewarded = root->AddComponent<RewardedDouble>();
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
  Picture(panel, {.name = "Back", .size = {1280, 720}, .sprite = Sprites::Get("overlay")})->rectTransform()->Stretch();
  Picture(panel, {.name = "Picture", .position = {0, 60}, .size = {220, 220}, .sprite = Sprites::Get("train")});
  view->Countdown = Label(panel, {.name = "Countdown", .position = {0, -100}, .size = {700, 60}, .text = Key("ads.label"),
                                  .fontSize = 40, .color = kCream});
  Button* close = MakeButton(panel, {.name = "Close", .anchor = kTopRight, .position = {-30, -30}, .size = {200, 70},
                                     .label = Key("ads.skip"), .style = ButtonStyle::Red})
                      .button;
  close->onClick.Subscribe([view] { view->Close(); });
  view->Panel = panel->gameObject();
  view->CloseButton = close->gameObject();
  panel->gameObject()->SetActive(false);
}

void BuildIdlePurse(Transform* canvas, IdleCounter& idle) {
  Button* open = MakeButton(canvas, {.name = "IdlePurse", .anchor = kBottomLeft, .position = {20, 20}, .size = {96, 96},
                                     .icon = Sprites::Get("purse")})
                     .button;
  // The OK button closes without collecting; it stands aside for Collect.
  PopupParts popup = Popup(canvas, {.name = "IdlePursePopup", .title = Key("idle.title"), .message = Key("idle.message"),
                                    .panelSize = {560, 360}, .closePosition = {-110, 24}});
  Text* amount = Label(popup.panel, {.name = "Amount", .position = {0, -40}, .size = {300, 60}, .text = Literal("0"),
                                     .fontSize = 48, .bold = true});
  Button* collect = MakeButton(popup.panel, {.name = "CollectIdle", .anchor = kBottomRight, .position = {-24, 24},
                                             .size = {200, 64}, .label = Key("button.collect"), .style = ButtonStyle::Green})
                        .button;
  idle.SalvadanaioPopup = popup.root;
  idle.SalvadanaioText = amount;
  IdleCounter* counter = &idle;
  GameObject* root = popup.root;
  open->onClick.Subscribe([counter] { counter->OpenPopup(); });
  collect->onClick.Subscribe([counter, root] {
    counter->CollectCoins();
    root->SetActive(false);
  });
}

void BuildSettings(Transform* canvas) {
  Button* open = MakeButton(canvas, {.name = "Settings", .anchor = kBottomRight, .position = {-20, 20}, .size = {96, 96},
                                     .icon = Sprites::Get("settings")})
                     .button;
  GameObject* panel =
      Popup(canvas, {.name = "SettingsPanel", .title = Key("settings.title"), .message = Key("settings.message")}).root;
  open->onClick.Subscribe([panel] { panel->SetActive(true); });
}

// A shop's products menu: five cards in a row and the shared confirm panel.
GameObject* BuildProductsMenu(Transform* canvas, const content::Shop& shop, ShopState& state,
                              const std::vector<Decoration*>& decorations, Ui& ui) {
  PopupParts popup = Popup(canvas, {.name = shop.name + " Menu", .title = Key("menu.title", {TextArg::Key(shop.label)}),
                                     .panelSize = {1180, 470}});
  GameObject* menu = popup.root;
  ShopState* s = &state;
  // The popup's OK closes the menu through the shop, which frees the camera.
  popup.close->onClick.Subscribe([s] { s->ResetCameraShop(); });
  ItemPurchaseInfo* previous = nullptr;
  const Confirm& confirm = ui.confirm;
  for (size_t i = 0; i < shop.decorations.size(); ++i) {
    const content::DecorationCard& d = shop.decorations[i];
    const float x = -460.0f + 230.0f * static_cast<float>(i);
    CardParts card = Card(popup.panel, {.name = "Card " + std::to_string(i + 1), .position = {x, 10}, .picture = d.sprite,
                                        .title = Key(d.label), .subtitle = Key("menu.revenue", {std::to_string(d.revenue)}),
                                        .subtitleColor = Color::Rgb(170, 230, 160), .price = Literal(std::to_string(d.price)),
                                        .priceIcon = Sprites::Get("coin"), .doneText = Key("menu.bought"), .lockable = true});

    auto* info = card.back->gameObject()->AddComponent<ItemPurchaseInfo>();
    info->ItemSprite = d.sprite;
    info->ItemName = d.label;
    info->ItemRevenue = d.revenue;
    info->ItemCost = d.price;
    info->ItemButton = card.button;
    info->AlreadyPurchasedImage = card.done;
    info->NotAvailableToPurchaseImage = card.locked;
    info->ShopCanvasThisItemBelongsTo = menu;
    info->DecorationToBuy = decorations[i];
    info->PurchaseDecorationUI = confirm.purchase;
    info->Shop = s;
    if (previous) {
      info->PreviousDecoration = decorations[i - 1]->gameObject();
      previous->NextItem = info;
    }
    // The confirm panel's picture and texts are filled by the card.
    info->ItemImage = confirm.picture;
    info->ItemTitleText = confirm.title;
    info->ItemEarningText = confirm.earning;
    info->ItemCostText = confirm.cost;
    GameObject* confirmPanel = confirm.purchase->gameObject();
    card.button->onClick.Subscribe([info, confirmPanel] {
      info->SetItemInfo();
      confirmPanel->SetActive(true);
    });
    previous = info;
  }
  return menu;
}

void BuildConfirm(Ui& ui) {
  // Back closes the panel over the menu; Buy stands beside it.
  PopupParts popup = Popup(ui.canvas, {.name = "ConfirmPurchase", .panelSize = {520, 420},
                                       .closeLabel = Key("button.back"), .closePosition = {-120, 24}});
  RectTransform* panel = popup.panel;
  Confirm& c = ui.confirm;
  c.title = popup.title;
  c.picture = Picture(panel, {.name = "Picture", .position = {0, 50}, .size = {130, 130}, .sprite = Sprites::Get("gift")});
  c.earning = Label(panel, {.name = "Earning", .position = {0, -40}, .size = {400, 40}, .color = Color::Rgb(60, 140, 60)});
  Picture(panel, {.name = "PriceIcon", .position = {-50, -86}, .size = {44, 44}, .sprite = Sprites::Get("coin")});
  c.cost = Label(panel, {.name = "Cost", .position = {30, -86}, .size = {140, 44}, .fontSize = 32, .bold = true});
  Button* buy = MakeButton(panel, {.name = "Confirm", .anchor = kBottom, .position = {120, 24}, .size = {200, 64},
                                   .label = Key("button.buy"), .style = ButtonStyle::Green})
                    .button;
  GameObject* confirm = popup.root;
  auto* purchase = confirm->AddComponent<PurchaseDecoration>();
  purchase->ConfirmButton = buy;
  purchase->ConfirmCanvas = confirm;
  purchase->NotEnoughUI = ui.notEnoughCoins;
  buy->onClick.Subscribe([purchase, confirm] {
    purchase->Purchase();
    // A purchase that went through leaves the panel up: close it over the menu.
    confirm->SetActive(false);
  });
  c.purchase = purchase;
}

void BuildShops(Engine& e, const content::Station& st, VirtualCamera* mainRig, Ui& ui, StationManager& station) {
  Transform* shops = e.CreateObject("Shops")->transform();
  Transform* canvas = ui.canvas;
  // The hire panel lists the hireable shops.
  PopupParts hirePopup = Popup(canvas, {.name = "HirePanel", .title = Key("hire.title"), .panelSize = {900, 420}});
  GameObject* hire = hirePopup.root;
  Button* employee = MakeButton(canvas, {.name = "EmployeeButton", .anchor = kBottomLeft, .position = {136, 20},
                                         .size = {230, 96}, .label = Key("station.hire"), .icon = Sprites::Get("shop_keeper")})
                         .button;
  employee->onClick.Subscribe([hire] { hire->SetActive(true); });
  station.EmployeeButton = employee;
  int hireIndex = 0;
  GameObject* previousKeeper = nullptr;

  for (const content::Shop& shop : st.shops) {
    GameObject* g = e.CreateObject(shop.name, shops);
    g->transform()->SetPosition(At(shop.position));
    Decoration* hireable = shop.hireable ? AddDecoration(*g) : nullptr;
    WorldPicture(e, g->transform(), {.name = "Building", .sprite = shop.sprite, .position = shop.position, .size = shop.size,
                                     .sortingOrder = 3});
    WorldLabel(e, g->transform(), {.text = Key(shop.label), .offset = {0, -shop.size * 0.55f - 0.8f}, .height = 1.3f});
    GameObject* keeper = WorldPicture(e, g->transform(), {.name = "ShopKeeper", .sprite = Sprites::Get("shop_keeper"),
                                                          .position = shop.position + Vector2{shop.size * 0.55f, -0.5f},
                                                          .size = 2.2f, .sortingOrder = 6})
                             ->gameObject();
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
    // The level is a number the shop writes at its start, on a back wide enough for two digits.
    state->ShopLevelText = WorldLabel(e, g->transform(), {.text = Literal("1"), .offset = {shop.size * 0.5f, shop.size * 0.5f},
                                                          .height = 1.0f, .width = 3.48f, .color = Color::Rgb(120, 60, 20)});

    Transform* decoRoot = e.CreateObject("Decorations", g->transform())->transform();
    std::vector<Decoration*> decorations;
    for (const content::DecorationCard& d : shop.decorations) {
      SpriteRenderer* r = WorldPicture(e, decoRoot, {.name = d.name, .sprite = d.sprite, .position = d.position, .size = d.size,
                                                     .sortingOrder = 4});
      decorations.push_back(AddDecoration(*r->gameObject()));
      r->gameObject()->SetActive(false);
    }
    state->ShopUI = BuildProductsMenu(canvas, shop, *state, decorations, ui);
    // The decorate button above the shop, hidden while a train is in.
    Canvas* decoCanvas = CreateCanvas(e, "DecorationCavas", 6, RenderMode::WorldSpace, g->transform());
    decoCanvas->rectTransform()->SetSizeDelta({4.5f, 1.6f});
    decoCanvas->rectTransform()->SetPosition(At(shop.position + Vector2{0, shop.size * 0.55f + 1.2f}));
    Button* decorate = MakeButton(decoCanvas->transform(), {.name = "Decorate", .size = {4.5f, 1.6f},
                                                            .label = Key("station.decorate"), .icon = Sprites::Get("sparkles")})
                           .button;
    decorate->onClick.Subscribe([state] { state->OpenShopProductsMenu(); });
    state->DecorationCavas = decoCanvas->gameObject();

    if (shop.hireable) {
      const float x = -300.0f + 300.0f * static_cast<float>(hireIndex++);
      CardParts card = Card(hirePopup.panel, {.name = shop.name + " Card", .position = {x, 10}, .size = {260, 280},
                                              .picture = shop.sprite, .pictureTop = 16, .title = Key(shop.label),
                                              .titleTop = 130, .titleSize = 28, .buttonName = "Hire",
                                              .price = Literal(std::to_string(shop.hireGems)), .priceIcon = Sprites::Get("gem"),
                                              .buttonSize = {200, 58}, .buttonBottom = 16, .doneName = "Hired",
                                              .doneText = Key("hire.hired")});
      auto* cardUi = card.back->gameObject()->AddComponent<PompetsItemUI>();
      cardUi->Pompets2D = keeper;
      cardUi->PreviousPompets2D = previousKeeper;
      cardUi->ThisItemNotAvailableImage = card.done;
      cardUi->HiredText = card.done;
      cardUi->ShopToPurchase = hireable;
      cardUi->ShopGemsCost = shop.hireGems;
      cardUi->FailurePurchasePopup = ui.notEnoughGems;
      cardUi->ShopCanvasThisItemBelongstTo = hire;
      card.button->onClick.Subscribe([cardUi, hire] {
        cardUi->BuyShop(cardUi->ShopGemsCost);
        if (cardUi->Pompets2D && cardUi->Pompets2D->activeSelf()) hire->SetActive(false);
      });
      g->SetActive(false);  // hired shops are shown by the purchase (and by the save)
    }
    previousKeeper = keeper;
  }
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
  GameObject* noTickets =
      Popup(ui.canvas, {.name = "NoEnoughTicketsPopup", .title = Key("tickets.none.title"), .message = Key("tickets.none.message")})
          .root;
  auto* call = stationCanvas->AddComponent<CallTrain>();
  Button* callButton = MakeButton(stationCanvas->transform(),
                                  {.name = "CallTrain", .anchor = kBottom, .position = {0, 20}, .size = {340, 100},
                                   .label = Key("station.call_train"), .icon = Sprites::Get("ticket"), .style = ButtonStyle::Green})
                           .button;
  call->StationCanvas = stationCanvas;
  call->TicketButton = callButton;
  call->NoEnoughTicketsPopup = noTickets;
  callButton->onClick.Subscribe([call] { call->BuyTicket(); });
  PopupParts noCoins = Popup(ui.canvas, {.name = "NotEnoughCoins", .title = Key("coins.short.title"),
                                         .message = Key("coins.short.message")});
  ui.notEnoughCoins = noCoins.root;
  ui.notEnoughGems =
      Popup(ui.canvas, {.name = "NotEnoughGems", .title = Key("gems.short.title"), .message = Key("gems.short.message")}).root;
  // Closing the not-enough popup frees the camera the purchase locked.
  noCoins.close->onClick.Subscribe([] {
    if (CameraSystem* camera = CameraSystem::Instance) camera->CameraCanMove = true;
  });
  BuildIdlePurse(ui.canvas, *idle);
  BuildSettings(ui.canvas);
  BuildConfirm(ui);
  BuildShops(e, st, rig, ui, *station);
  BuildSummary(ui, *bank);
  // Popups above the menus.
  for (GameObject* popup : {ui.confirm.purchase->gameObject(), ui.notEnoughCoins, ui.notEnoughGems, noTickets,
                            bank->GuadagnoFinalUI.get()})
    popup->transform()->SetAsLastSibling();

  BuildAdOverlay(e);

  auto* camera = e.CreateObject("CameraSystem")->AddComponent<CameraSystem>();
  camera->MainCamera = rig;
  camera->CameraParent = parent->transform();
  camera->box = box;
  camera->MainCanvas = canvas->gameObject();
  canvas->gameObject()->SetActive(false);
}

}  // namespace ws::scenes
