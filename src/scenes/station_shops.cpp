// The station's shops: buildings, decorations, products menus, the confirm and hire panels.
#include "scenes/station_parts.h"

#include <string>
#include <vector>

#include "platform/media/camera.h"
#include "platform/media/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scenes/content.h"
#include "shops/decoration.h"
#include "shops/item_purchase_info.h"
#include "shops/pompets_item_ui.h"
#include "shops/purchase_decoration.h"
#include "shops/shop_state.h"
#include "station/station_manager.h"
#include "ui_kit/popup.h"
#include "ui_kit/world.h"

namespace ws::scenes::station_parts {

using namespace kit;

// A shop's products menu: five cards in a row and the shared confirm panel.
namespace {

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

}  // namespace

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

}  // namespace ws::scenes::station_parts
