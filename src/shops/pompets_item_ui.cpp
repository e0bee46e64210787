#include "shops/pompets_item_ui.h"

#include "core/economy_manager.h"
#include "platform/base/log.h"
#include "platform/objects/game_object.h"
#include "shops/decoration.h"
#include "station/station_manager.h"

namespace ws {

namespace {
bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

// As with the decoration cards, the first look waits for Start, after the save store has
// restored the shown states.
void PompetsItemUI::OnEnable() {
  if (_started) ShowHireState();
}

void PompetsItemUI::Start() {
  _started = true;
  ShowHireState();
}

void PompetsItemUI::ShowHireState() {
  if (Shown(PreviousPompets2D) && ThisItemNotAvailableImage) Show(ThisItemNotAvailableImage, false);
  if (Shown(Pompets2D) && LockImage) {
    Show(ThisItemNotAvailableImage, true);
    Show(LockImage, false);
    Show(HiredText, true);
  }
}

bool PompetsItemUI::Hired() const { return ShopToPurchase && ShopToPurchase->gameObject()->activeSelf(); }

void PompetsItemUI::BuyShop(int /*cost*/) {
  EconomyManager* economy = EconomyManager::Instance;
  if (!economy) return;
  if (!ShopToPurchase) {
    Log::Warning("Hire card '{}' has no shop to hire", name());
    return;
  }
  if (Hired()) return;  // gems for nothing: the shop is already open
  if (economy->CanPurchaseShop(ShopGemsCost)) {
    economy->RemoveGems(ShopGemsCost);
    // The shop-keeper's picture is shown with the shop, before the appearance's auto-save, so
    // that one save holds the whole hire: a restart must not offer the same shop again.
    ShopToPurchase->gameObject()->SetActive(true);
    Show(Pompets2D, true);
    ShopToPurchase->PlayOnSpawn();
    if (StationManager* station = StationManager::Instance) station->AStarScan();
    return;
  }
  Show(ShopCanvasThisItemBelongstTo, false);
  Show(FailurePurchasePopup, true);
}

}  // namespace ws
