/*
 * Keeps a decoration card's overlays and button in step with what has been bought, and hands the
 * card's data to the shared confirm panel. A tap runs SetItemInfo; the panel's purchase then calls
 * back SetItemAlreadyPurchased, which unlocks the next card. When the card is shown again, its
 * look is worked out from the decorations' active states.
 */
#include "shops/item_purchase_info.h"

#include <string>

#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "shops/decoration.h"
#include "shops/purchase_decoration.h"

namespace ws {

namespace {
bool Shown(const GameObject* object) { return object && object->activeSelf(); }
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
void SetInteractable(const Ref<Button>& button, bool interactable) {
  if (Button* b = button.get()) b->interactable = interactable;
}
}  // namespace

// A card shown while its scene loads would read the shown states before the save store has
// restored them, so its first look waits for Start; later showings refresh at once.
void ItemPurchaseInfo::OnEnable() {
  if (_started) ShowPurchaseState();
}

void ItemPurchaseInfo::Start() {
  _started = true;
  ShowPurchaseState();
}

// This only adds restrictions: it never hides an overlay or turns the button on. Unlocking is left
// to SetItemAvailableToPurchase.
void ItemPurchaseInfo::ShowPurchaseState() {
  if (DecorationToBuy && Shown(DecorationToBuy->gameObject())) {
    Show(AlreadyPurchasedImage, true);
    SetInteractable(ItemButton, false);
  }
  if (PreviousDecoration && !Shown(PreviousDecoration.get()) && NotAvailableToPurchaseImage) {
    Show(NotAvailableToPurchaseImage, true);
    SetInteractable(ItemButton, false);
  }
}

void ItemPurchaseInfo::SetItemInfo() {
  if (Text* title = ItemTitleText.get()) title->SetKey(ItemName);
  if (Image* image = ItemImage.get()) image->sprite = ItemSprite;
  if (Text* cost = ItemCostText.get()) cost->text = std::to_string(ItemCost);
  if (Text* earning = ItemEarningText.get()) earning->text = "+" + std::to_string(ItemRevenue);
  if (PurchaseDecoration* panel = PurchaseDecorationUI.get()) {
    // The panel is shared, so these assignments replace the values of the card tapped before.
    // ItemPurchased points back here so that the purchase can mark this card.
    panel->Decoration = DecorationToBuy;
    panel->ShopDecorationBelongsTo = Shop;
    panel->ItemButton = ItemButton;
    panel->ItemPurchased = this;
    panel->ItemCost = ItemCost;
    panel->ItemIncrementEarning = ItemRevenue;
    panel->ShopCanvasThisItemBelongstTo = ShopCanvasThisItemBelongsTo;
  }
}

void ItemPurchaseInfo::SetItemAlreadyPurchased() {
  Show(AlreadyPurchasedImage, true);
  SetInteractable(ItemButton, false);
  // The unlock moves one card along and stops there, since the next card is made available, not
  // bought.
  if (ItemPurchaseInfo* next = NextItem.get()) next->SetItemAvailableToPurchase();
}

void ItemPurchaseInfo::SetItemAvailableToPurchase() {
  Show(NotAvailableToPurchaseImage, false);
  SetInteractable(ItemButton, true);
}

}  // namespace ws
