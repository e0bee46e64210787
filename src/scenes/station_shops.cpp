// The station's shops: buildings, decorations, products menus, the confirm and hire panels.
#include "scenes/station_parts.h"

#include <memory>
#include <string>
#include <vector>

#include "camera_ui/popup_window.h"
#include "core/price_look.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scenes/content.h"
#include "scenes/interface_parts.h"
#include "shops/decoration.h"
#include "shops/item_purchase_info.h"
#include "shops/level_up_cue.h"
#include "shops/purchase_decoration.h"
#include "shops/shop_state.h"
#include "station/station_manager.h"
#include "ui_kit/popup.h"
#include "ui_kit/world.h"

namespace ws::scenes::station_parts {

using namespace kit;
using interface_parts::GrowingPopup;

namespace {

// A bought object grows in from nothing, overshoots and settles.
std::shared_ptr<AnimatorController> PurchasedController() {
  // One controller serves shops and decorations alike. The scale peaks at 1.3 after 0.2 s, dips to
  // 0.9 at 0.35 s and must end at 1, or a bought object would keep a wrong size. "Pop" has to
  // match the child made by Pop().
  static const std::shared_ptr<AnimatorController> controller = ScaleOnTrigger(
      "Decoration", "Purchased", "Pop", {{0, {0.1f, 0.1f, 1}}, {0.2f, {1.3f, 1.3f, 1}}, {0.35f, {0.9f, 0.9f, 1}}, {0.5f, {1, 1, 1}}});
  return controller;
}

// Sets up a one-shot emitter and returns it silent; whoever holds the pointer must play it. The
// caller may still change it, as PurchaseEffects does with the shape.
ParticleSystem* Burst(Engine& e, Transform* parent, const char* name, const char* sprite, int count, float gravity) {
  GameObject* g = e.CreateObject(name, parent);
  g->transform()->SetLocalPosition({0, 0, 0});
  auto* fx = g->AddComponent<ParticleSystem>();
  // Otherwise the burst would go off as soon as its object became active, for instance when a
  // bought shop is restored.
  fx->main.playOnAwake = false;
  fx->main.loop = false;
  fx->main.duration = 0.05f;
  fx->main.startLifetime = {0.7f, 1.1f};
  fx->main.startSpeed = {3, 7};
  fx->main.startSize = 1.0f;
  fx->main.gravityModifier = gravity;
  // Particles already in flight keep their own path if the parent moves.
  fx->main.simulationSpace = ParticleSystemSimulationSpace::World;
  // A cap on live particles, not on one burst: the counts used here, 14 and 10, fit, but two
  // bursts of 14 within a particle's lifetime would be cut from 28 to 24.
  fx->main.maxParticles = 24;
  // No steady stream: everything comes from the single burst at time 0, so the short duration
  // above loses nothing.
  fx->emission.rateOverTime = 0;
  fx->emission.bursts = {{0, count}};
  fx->shape.type = ParticleSystem::ShapeModule::Type::Cone;
  fx->shape.angle = 50;
  fx->sizeOverLifetime.enabled = true;
  fx->sizeOverLifetime.endMultiplier = 0.3f;
  fx->sprite = sprite;
  fx->sortingOrder = 30;
  return fx;
}

// A buyable object's picture under a "Pop" the purchase animates, with its sparkles and sound.
void PurchaseEffects(Engine& e, GameObject& object, Decoration& decoration, const Ui& ui) {
  // The Animator goes on the object itself and finds the "Pop" child by name, so the caller
  // creates that child on the same object.
  auto* animator = object.AddComponent<Animator>();
  animator->SetController(PurchasedController());
  decoration.DecorationAnimator = animator;
  // Parented to the object and not to "Pop", so the purchase's scaling does not resize the
  // sparkles. Zero gravity lets them drift outward instead of falling.
  ParticleSystem* sparkles = Burst(e, object.transform(), "Sparkles", "sparkles", 14, 0);
  sparkles->shape.type = ParticleSystem::ShapeModule::Type::Circle;
  decoration.SpawnParticle = sparkles;
  auto* sound = object.AddComponent<AudioSource>();
  sound->clip = ui.sounds.decoration;
  decoration.SpawnAudio = sound;
}

// An empty node between the object and its picture. The animation scales this node and ends at 1,
// so the picture's own size, set from the content, is never overwritten.
Transform* Pop(Engine& e, Transform* parent) {
  Transform* pop = e.CreateObject("Pop", parent)->transform();
  pop->SetLocalPosition({0, 0, 0});
  return pop;
}

// The shop's level, on a badge that says what the number is; the shop writes the number.
Text* LevelBadge(Engine& e, Transform* shop, Vector2 offset) {
  // The badge lives in the world, so its sizes and font sizes are world units, not canvas pixels.
  Canvas* canvas = WorldCanvas(e, shop, {.name = "Level", .position = {offset.x, offset.y, 0}, .sortingOrder = 5});
  RectTransform* rt = canvas->rectTransform();
  rt->SetSizeDelta({3.8f, 1.3f});
  Picture(rt, {.name = "Back", .size = {3.8f, 1.3f}, .sprite = Sprites::Get("panel"), .color = Color{1, 1, 1, 0.9f}});
  // Right-aligned against the left-aligned value: the caption's box ends at x = -0.5 + 1.15 = 0.65
  // and the value's starts at 1.45 - 0.5 = 0.95, which keeps a gap of 0.3 whatever the word's
  // length.
  Label(rt, {.name = "Caption", .position = {-0.5f, 0}, .size = {2.3f, 1.1f}, .text = Key("shop.level"), .fontSize = 0.8f,
             .color = Color::Rgb(120, 60, 20), .alignment = TextAnchor::MiddleRight, .wrap = false, .shrinkToFit = true});
  return Label(rt, {.name = "Value", .position = {1.45f, 0}, .size = {1.0f, 1.1f}, .text = Literal("1"), .fontSize = 0.95f,
                    .color = Color::Rgb(120, 60, 20), .bold = true, .alignment = TextAnchor::MiddleLeft, .wrap = false});
}

// A shop's products menu: five cards in a row and the shared confirm panel.

GameObject* BuildProductsMenu(Ui& ui, const content::Shop& shop, ShopState& state,
                              const std::vector<Decoration*>& decorations, ItemPurchaseInfo*& firstCard) {
  // `decorations` must run parallel to shop.decorations, since both are read with the same index.
  // BuildConfirm must have run before, because the cards copy its pointers and use its purchase
  // object. With no cards, firstCard is left as the caller set it.
  PopupParts popup = GrowingPopup(ui.popups, {.name = shop.name + " Menu", .title = Key("menu.title", {TextArg::Key(shop.label)}),
                                     .panelSize = {1180, 470}});
  GameObject* menu = popup.root;
  ShopState* s = &state;
  // The popup's OK closes the menu through the shop, which frees the camera, once it has shrunk.
  menu->GetComponent<PopupWindow>()->OnShrunk.Subscribe([s] { s->ResetCameraShop(); });
  ItemPurchaseInfo* previous = nullptr;
  const Confirm& confirm = ui.confirm;
  for (size_t i = 0; i < shop.decorations.size(); ++i) {
    const content::DecorationCard& d = shop.decorations[i];
    // Steps of 230 give -460, -230, 0, 230 and 460, centred for five cards. A sixth would land at
    // 690, outside the panel's half width of 590.
    const float x = -460.0f + 230.0f * static_cast<float>(i);
    // A decoration that unlocks something gets the text that also announces a minigame.
    const std::string revenue = d.unlocks.empty() ? "menu.revenue" : "menu.revenue_and_minigame";
    CardParts card = Card(popup.panel, {.name = "Card " + std::to_string(i + 1), .position = {x, 10}, .picture = d.sprite,
                                        .title = Key(d.label), .subtitle = Key(revenue, {std::to_string(d.revenue)}),
                                        .subtitleColor = Color::Rgb(170, 230, 160), .price = Literal(std::to_string(d.price)),
                                        .priceIcon = Sprites::Get("coin"), .doneText = Key("menu.bought"), .lockable = true,
                                        .lockedText = Key("menu.locked")});

    auto* price = card.back->gameObject()->AddComponent<PriceLook>();
    price->Back = card.price;
    price->Amount = card.priceText;
    // The same d.price also feeds ItemCost and the printed price; keep the three in step, or the
    // card would show one cost and work with another.
    price->Price = d.price;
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
    // Links neighbours both ways: the second card gets the first decoration's object as its
    // predecessor, and the first card gets the second as NextItem. The first card has no
    // predecessor and the last no next item.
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
    // The panel is shared by all cards, so the card writes its details first and then shows it;
    // the other way round it would open on the previous card's item.
    card.button->onClick.Subscribe([info, confirmPanel] {
      info->SetItemInfo();
      confirmPanel->SetActive(true);
    });
    // True on the first pass alone, because `previous` is set right after.
    if (!previous) firstCard = info;
    previous = info;
  }
  return menu;
}

}  // namespace

// Builds the one confirm panel that the cards of every shop share, and must run before BuildShops.
// The purchase sound, the not-enough panel and the unlocks map in `ui` must already be set, since
// they are copied here.
void BuildConfirm(Ui& ui) {
  // Back closes the panel over the menu; Buy stands beside it.
  PopupParts popup = GrowingPopup(ui.popups, {.name = "ConfirmPurchase", .panelSize = {520, 420},
                                       .closeLabel = Key("button.back"), .closeStyle = ButtonStyle::Grey,
                                       .closePosition = {-120, 24}});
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
  AudioSource* till = ui.sounds.purchase;
  // The handler copies the pointer to the unlocks map, not its contents, so entries that
  // BuildShops adds later are found.
  buy->onClick.Subscribe([purchase, confirm, till, unlocks = ui.confirm.unlocks] {
    // Read at the tap, not when the panel is built, because the item changes with the card that
    // opened the panel.
    const ::ws::Decoration* item = purchase->Decoration.get();
    // Success is judged by the item's object turning active. Inactive before and active after
    // means it was bought; inactive both times means the purchase failed, so there is no sound and
    // no minigame. An item already active does not count again.
    const bool had = item && item->gameObject()->activeSelf();
    purchase->Purchase();
    if (item && !had && item->gameObject()->activeSelf()) {
      PlaySfx(till);
      // Some decorations bring their shop a new minigame.
      if (auto unlock = unlocks->find(item); unlock != unlocks->end())
        if (ShopState* shop = unlock->second.shop.get()) shop->UnlockNewMinigame(unlock->second.scene);
    }
    // A purchase that went through leaves the panel up: close it over the menu.
    confirm->SetActive(false);
  });
  // Published for BuildProductsMenu, which wires each card to it.
  c.purchase = purchase;
}

// Builds each shop with its decorations and menu, collects the hireable ones for the hire panel
// and returns the first shop's pieces, which BuildTutorial needs.
FirstShop BuildShops(Engine& e, const content::Station& st, VirtualCamera* mainRig, Ui& ui, StationManager& station) {
  Transform* shops = e.CreateObject("Shops")->transform();
  std::vector<HireEntry> hires;
  GameObject* previousKeeper = nullptr;
  FirstShop first;

  for (const content::Shop& shop : st.shops) {
    GameObject* g = e.CreateObject(shop.name, shops);
    g->transform()->SetPosition(At(shop.position));
    // Every shop is bought: the first by the tutorial, the others with gems.
    const bool isFirst = &shop == &st.shops.front();
    // The building is itself a Decoration, so buying a shop uses the same pop, sparkles and sound
    // as buying an object for it.
    Decoration* building = AddDecoration(*g);
    WorldPicture(e, Pop(e, g->transform()), {.name = "Building", .sprite = shop.sprite, .local = true, .size = shop.size,
                                              .sortingOrder = 3});
    PurchaseEffects(e, *g, *building, ui);
    // Offsets grow with the building: at size 10 the name hangs 0.55 × 10 + 0.8 = 6.3 units below
    // the centre.
    WorldLabel(e, g->transform(), {.text = Key(shop.label), .offset = {0, -shop.size * 0.55f - 0.8f}, .height = 1.3f});
    // Unlike the building, the keeper is placed by a position that includes the shop's own. At
    // size 10 it stands 5.5 units to the right and 0.5 down.
    GameObject* keeper = WorldPicture(e, g->transform(), {.name = "ShopKeeper", .sprite = Sprites::Get("shop_keeper"),
                                                          .position = shop.position + Vector2{shop.size * 0.55f, -0.5f},
                                                          .size = 2.2f, .sortingOrder = 6})
                             ->gameObject();
    keeper->AddComponent<SaveActiveState>();
    // A shop that need not be hired has its keeper from the start; the others begin without one.
    keeper->SetActive(!shop.hireable);
    if (isFirst) {
      first.building = building;
      first.keeper = AddDecoration(*keeper);
    }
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
    // Starts one step below the main rig, so 10 there gives 9 here. The shop's state holds both
    // rigs, which lets it move between the wide view and the close-up.
    shopRig->priority = mainRig->priority - 1;
    shopRig->orthographicSize = 12;
    state->CameraShop = shopRig;
    if (isFirst) {
      first.state = state;
      first.closeUp = shopRig;
    }
    // The level is a number the shop writes at its start, on a back wide enough for two digits.
    // Gems burst from the shop at each level-up, and a moment later it is heard.
    state->LevelupGems = Burst(e, g->transform(), "LevelupGems", "gem", 10, 1.2f);
    // A second emitter with the same settings, held in a separate field of the shop's state.
    state->TutoralLevelupGems = Burst(e, g->transform(), "TutoralLevelupGems", "gem", 10, 1.2f);
    auto* cue = g->AddComponent<LevelUpCue>();
    cue->Shop = state;
    cue->Sound = ui.sounds.levelUp;
    state->ShopLevelText = LevelBadge(e, g->transform(), {shop.size * 0.62f, shop.size * 0.25f});

    Transform* decoRoot = e.CreateObject("Decorations", g->transform())->transform();
    std::vector<Decoration*> decorations;
    for (const content::DecorationCard& d : shop.decorations) {
      GameObject* object = e.CreateObject(d.name, decoRoot);
      object->transform()->SetPosition(At(d.position));
      WorldPicture(e, Pop(e, object->transform()), {.name = "Picture", .sprite = d.sprite, .local = true, .size = d.size,
                                                    .sortingOrder = 4});
      Decoration* decoration = AddDecoration(*object);
      PurchaseEffects(e, *object, *decoration, ui);
      // Pushed in content order, one for each card, which is what lets the menu pair card i with
      // decoration i.
      decorations.push_back(decoration);
      // The confirm panel's handler looks the bought decoration up here to find the shop and the
      // scene it unlocks. Decorations without an unlock have no entry.
      if (!d.unlocks.empty()) (*ui.confirm.unlocks)[decoration] = {state, d.unlocks};
      // Being active is what marks a decoration as bought, so each starts inactive. This comes
      // after its parts are attached and wired.
      object->SetActive(false);
    }
    ItemPurchaseInfo* firstCard = nullptr;
    // Needs the complete decorations list, hence after the loop. It also sets firstCard, which the
    // tutorial marks as purchased in its own menu.
    state->ShopUI = BuildProductsMenu(ui, shop, *state, decorations, firstCard);
    if (isFirst) {
      first.firstCard = firstCard;
      // Requires the first shop to have at least one decoration; front() on an empty vector is
      // undefined.
      first.firstDecoration = decorations.front();
    }
    // The decorate button above the shop, hidden while a train is in.
    Canvas* decoCanvas = CreateCanvas(e, "DecorationCavas", 6, RenderMode::WorldSpace, g->transform());
    decoCanvas->rectTransform()->SetSizeDelta({4.5f, 1.6f});
    // Set in world space although the canvas is a child of the shop. At size 10 the button floats
    // 5.5 + 1.2 = 6.7 units above the centre, opposite the name.
    decoCanvas->rectTransform()->SetPosition(At(shop.position + Vector2{0, shop.size * 0.55f + 1.2f}));
    Button* decorate = MakeButton(decoCanvas->transform(), {.name = "Decorate", .size = {4.5f, 1.6f},
                                                            .label = Key("station.decorate"), .icon = Sprites::Get("sparkles")})
                           .button;
    decorate->onClick.Subscribe([state] { state->OpenShopProductsMenu(); });
    state->DecorationCavas = decoCanvas->gameObject();
    // BuildTutorial copies this list into the tutorial's buttons, so the shops must be built
    // before it; a button added later would not be locked.
    ui.tutorialLocks.push_back(decorate);
    if (isFirst) first.decorateCanvas = decoCanvas->gameObject();

    if (shop.hireable) {
      // previousKeeper belongs to the shop just before this one in the content, hireable or not.
      // With shops A, B and C, B's entry carries A's keeper and C's carries B's; a first shop
      // would carry null.
      hires.push_back({&shop, building, keeper, previousKeeper});
      g->SetActive(false);  // hired shops are shown by the purchase (and by the save)
    }
    // Updated at the end of the pass; any earlier and a shop would be given its own keeper as the
    // previous one.
    previousKeeper = keeper;
  }
  // Waits for the loop to end, so the panel receives the full list of hireable shops.
  BuildHirePanel(ui, hires, station);
  return first;
}

}  // namespace ws::scenes::station_parts
