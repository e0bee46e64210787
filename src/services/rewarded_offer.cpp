#include "services/rewarded_offer.h"

#include "camera_ui/popup_window.h"
#include "platform/services/advertising.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "services/rewarded_ads_button.h"

namespace ws {

void RewardedOffer::OnEnable() {
  if (Button* control = Control.get()) control->interactable = true;
  // Loading a placement that is already loaded changes nothing; one skipped or shown is not.
  RewardedAdsButton* rewarded = RewardedAdsButton::Instance;
  if (!rewarded) return;
  if (Advertising::Current().isInitialized()) rewarded->LoadAd();
  paid_ = Event<>::Subscription(rewarded->OnRewardsGranted, [this] {
    if (PopupWindow* window = CloseWhenPaid.get()) window->CloseUI();
  });
}

void RewardedOffer::OnDisable() { paid_.Reset(); }

}  // namespace ws
