#include "services/rewarded_offer.h"

#include "platform/services/advertising.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "services/rewarded_ads_button.h"

namespace ws {

void RewardedOffer::OnEnable() {
  if (Button* control = Control.get()) control->interactable = true;
  // Loading a placement that is already loaded changes nothing; one skipped or shown is not.
  if (RewardedAdsButton* rewarded = RewardedAdsButton::Instance; rewarded && Advertising::Current().isInitialized())
    rewarded->LoadAd();
}

}  // namespace ws
