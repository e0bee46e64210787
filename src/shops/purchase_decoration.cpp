/*
 * Carries out the purchase that a card has set up: take the coins, mark the card bought, show the
 * decoration, then raise the shop's level and give its gems. Purchase tests the balance first and
 * turns to the not-enough popup when it falls short, while the tutorial's entry goes straight to
 * the same steps. Both rely on the tapped card having filled the fields beforehand.
 */
#include "shops/purchase_decoration.h"

#include "camera_ui/camera_system.h"
#include "core/economy_manager.h"
#include "platform/base/log.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "shops/decoration.h"
#include "shops/item_purchase_info.h"
#include "shops/shop_state.h"
#include "station/station_manager.h"

namespace ws {

namespace {
void SetInteractable(const Ref<Button>& button, bool interactable) {
  if (Button* b = button.get()) b->interactable = interactable;
}
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

// A purchase leaves this button off, so reopening the panel must turn it on for the next card.
void PurchaseDecoration::OnEnable() { SetInteractable(ConfirmButton, true); }

// Coins must not go before there is something to show for them.
bool PurchaseDecoration::CardChosen() const {
  // These three are dereferenced without a further check during a purchase, whereas the buttons
  // and canvases may be absent.
  if (Decoration && ItemPurchased && ShopDecorationBelongsTo) return true;
  Log::Warning("Confirm panel '{}': no card chosen, nothing to buy", name());
  return false;
}

void PurchaseDecoration::Purchase() {
  EconomyManager* economy = EconomyManager::Instance;
  if (!economy || !CardChosen()) return;
  if (economy->CanPurchaseItem(ItemCost)) {
    economy->RemoveCoins(ItemCost);
    // Turned off before the effects run, so that another tap on the open panel does not pay twice.
    SetInteractable(ConfirmButton, false);
    ItemPurchased->SetItemAlreadyPurchased();
    SetInteractable(ItemButton, false);
    ShowAndLevelUp();
    return;
  }
  Show(ShopCanvasThisItemBelongstTo, false);
  Show(ConfirmCanvas, false);
  ShopDecorationBelongsTo->ResetCameraShop();
  // This must follow ResetCameraShop, which lets the camera move again; in the other order the
  // camera would be free behind the popup.
  if (CameraSystem* camera = CameraSystem::Instance) camera->CameraCanMove = false;
  Show(NotEnoughUI, true);
}

void PurchaseDecoration::OnSubtractTutorialCoinsSuccess() {
  EconomyManager* economy = EconomyManager::Instance;
  if (!economy || !CardChosen()) return;
  SetInteractable(ConfirmButton, false);
  SetInteractable(ItemButton, false);
  economy->RemoveCoins(ItemCost);
  ItemPurchased->SetItemAlreadyPurchased();
  ShowAndLevelUp();
}

// The auto-save inside PlayOnSpawn comes before the level-up and the gift, which reach the
// store with the next save.
void PurchaseDecoration::ShowAndLevelUp() {
  Decoration->gameObject()->SetActive(true);
  Decoration->PlayOnSpawn();
  ShopState& shop = *ShopDecorationBelongsTo;
  shop.IncrementShopLevel(ItemIncrementEarning);
  if (EconomyManager* economy = EconomyManager::Instance) economy->AddGems(shop.GemsGiftEveryDecorationPurchase);
  if (StationManager* station = StationManager::Instance) station->AStarScan();
}

}  // namespace ws
