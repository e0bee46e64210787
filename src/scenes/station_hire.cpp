// The station's hire panel: a card per hireable shop, in sequence, and the panel that asks
// before the gems are spent.
#include "scenes/station_parts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/price_look.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scenes/content.h"
#include "scenes/interface_parts.h"
#include "shops/decoration.h"
#include "shops/hire_confirm.h"
#include "shops/pompets_item_ui.h"
#include "station/station_manager.h"
#include "ui_kit/popup.h"

namespace ws::scenes::station_parts {

using namespace kit;
using interface_parts::GrowingPopup;

namespace {

// The widest row of hire cards that fits the screen beside the panel's margins.
constexpr float kHireRowWidth = 1140;

// Pointers into the one confirm panel that all the cards share. Copying the struct copies only
// pointers, so each card's handler can keep its own.
struct HireAsk {
  HireConfirm* confirm = nullptr;
  Image* picture = nullptr;
  Text* name = nullptr;
  Text* cost = nullptr;
};

// Builds the panel with picture, name and cost left blank; the tapped card fills them in. The back
// button sits 130 left of centre and the confirm button 130 right, so they stand side by side.
HireAsk BuildHireConfirm(Transform* popups, GameObject* hirePanel, AudioSource* till) {
  PopupParts popup = GrowingPopup(popups, {.name = "HireConfirm", .title = Key("hire.confirm.title"), .panelSize = {560, 440},
                                    .closeLabel = Key("button.back"), .closeStyle = ButtonStyle::Grey,
                                    .closePosition = {-130, 24}});
  RectTransform* panel = popup.panel;
  HireAsk ask;
  ask.picture = Picture(panel, {.name = "Picture", .position = {0, 60}, .size = {120, 120}});
  ask.name = Label(panel, {.name = "Name", .position = {0, -20}, .size = {500, 40}, .fontSize = 30, .bold = true});
  Picture(panel, {.name = "PriceIcon", .position = {-44, -76}, .size = {48, 48}, .sprite = Sprites::Get("gem")});
  ask.cost = Label(panel, {.name = "Cost", .position = {30, -76}, .size = {100, 48}, .fontSize = 34, .bold = true,
                           .alignment = TextAnchor::MiddleLeft});
  Button* hire = MakeButton(panel, {.name = "Confirm", .anchor = kBottom, .position = {130, 24}, .size = {220, 64},
                                    .label = Key("station.hire"), .style = ButtonStyle::Green})
                     .button;
  ask.confirm = popup.root->AddComponent<HireConfirm>();
  ask.confirm->HirePanel = hirePanel;
  // A plain pointer for the handler to capture, as the local struct is gone once this function
  // returns.
  HireConfirm* confirm = ask.confirm;
  // The first shop opens in the captain's tutorial, which reports its achievement.
  hire->onClick.Subscribe([confirm, till] {
    // The till sounds only when Confirm returns true, so an unsuccessful purchase stays silent.
    if (confirm->Confirm()) PlaySfx(till);
  });
  return ask;
}

}  // namespace

// Cards follow the order of the entries, and each is told the keeper before it so that shops are
// hired in sequence. Tapping a card spends nothing by itself: it fills the shared confirm panel
// and passes the card to it. Every entry must point to a shop.
void BuildHirePanel(Ui& ui, const std::vector<HireEntry>& entries, StationManager& station) {
  Transform* canvas = ui.canvas;
  // Cards stand 300 apart; more than fit across the screen stand closer, drawn smaller.
  const float count = static_cast<float>(std::max<size_t>(entries.size(), 1));
  // Three cards keep the full 300, while five get 1140 / 5 = 228.
  const float pitch = std::min(300.0f, kHireRowWidth / count);
  // Adds 30 of margin at each side: three cards make 960 and five make 1200. A single card would
  // give 360, so the minimum of 560 applies.
  const float width = std::max(560.0f, pitch * count + 60.0f);
  PopupParts hirePopup = GrowingPopup(ui.popups, {.name = "HirePanel", .title = Key("hire.title"), .panelSize = {width, 520}});
  GameObject* hire = hirePopup.root;
  Button* employee = MakeButton(canvas, {.name = "EmployeeButton", .anchor = kBottomLeft, .position = {136, 20},
                                         .size = {230, 96}, .label = Key("station.hire"), .icon = Sprites::Get("shop_keeper")})
                         .button;
  employee->onClick.Subscribe([hire] { hire->SetActive(true); });
  station.EmployeeButton = employee;
  ui.tutorialLocks.push_back(employee);
  // The hire panel has to exist first, because the confirm component keeps a pointer to it.
  const HireAsk ask = BuildHireConfirm(ui.popups, hire, ui.sounds.purchase);

  for (size_t i = 0; i < entries.size(); ++i) {
    const HireEntry& entry = entries[i];
    const content::Shop& shop = *entry.shop;
    // Centres the row on the panel: three cards stand at -300, 0 and 300, four at -427.5, -142.5,
    // 142.5 and 427.5.
    const float x = pitch * (static_cast<float>(i) - (count - 1) / 2);
    CardParts card = Card(hirePopup.panel, {.name = shop.name + " Card", .position = {x, 4}, .size = {260, 290},
                                            .picture = shop.sprite, .pictureTop = 16, .title = Key(shop.label),
                                            .titleTop = 134, .titleSize = 28, .buttonName = "Hire",
                                            .price = Literal(std::to_string(shop.hireGems)),
                                            .priceIcon = Sprites::Get("gem"), .buttonSize = {200, 58},
                                            .buttonBottom = 16, .lockable = true, .lockedName = "NotAvailable",
                                            .lockedText = Key("hire.locked")});
    // Shrinks the card by as much as the spacing. At a pitch of 228 the scale is 0.76 and a
    // 260-wide card takes 197.6, which keeps the gaps in proportion.
    card.back->transform()->SetLocalScale({pitch / 300.0f, pitch / 300.0f, 1});
    // A hired card keeps its cover, without the padlock, saying so.
    GameObject* hired = Label(card.locked->transform(), {.name = "Hired", .size = {200, 58}, .text = Key("hire.hired"),
                                                         .fontSize = 26, .color = Color::white(), .bold = true})
                            ->gameObject();
    // It is a child of the cover, so it can be seen only while the cover is active as well.
    hired->SetActive(false);
    card.locked->SetActive(true);  // until the card reads that the shop before it is hired
    auto* cardUi = card.back->gameObject()->AddComponent<PompetsItemUI>();
    cardUi->Pompets2D = entry.keeper;
    cardUi->PreviousPompets2D = entry.previousKeeper;
    cardUi->ThisItemNotAvailableImage = card.locked;
    cardUi->LockImage = card.lock;
    cardUi->HiredText = hired;
    cardUi->ShopToPurchase = entry.hireable;
    // The same shop.hireGems also feeds the card's price text, the price look and the confirm
    // panel. Keep them on this one source, or the player could be shown a price that differs from
    // the cost set here.
    cardUi->ShopGemsCost = shop.hireGems;
    cardUi->FailurePurchasePopup = ui.notEnoughGems;
    cardUi->ShopCanvasThisItemBelongstTo = hire;
    auto* price = card.back->gameObject()->AddComponent<PriceLook>();
    price->Back = card.price;
    price->Amount = card.priceText;
    price->Price = shop.hireGems;
    price->Gems = true;
    // Copied out of the loop because the click handler runs long after this function has returned.
    const std::string label = shop.label;
    const Sprite* picture = shop.sprite;
    const int32_t gems = shop.hireGems;
    // Fills the shared panel before asking, so it does not open with the previous card's picture,
    // name or cost. Ask receives this card, which ties the confirm button to the shop just tapped.
    card.button->onClick.Subscribe([ask, cardUi, label, picture, gems] {
      ask.picture->sprite = picture;
      Say(*ask.name, Key(label));
      ask.cost->text = std::to_string(gems);
      ask.confirm->Ask(cardUi);
    });
  }
}

}  // namespace ws::scenes::station_parts
