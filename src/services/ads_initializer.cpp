/*
 * Starts the advertising service with this object as its listener; the outcome comes back through
 * the two callbacks. InitializeAds may be called repeatedly, which LoadRetry relies on when it
 * finds the service down.
 */
#include "services/ads_initializer.h"

#include "platform/base/log.h"
#include "platform/services/services.h"
#include "services/interstitial_ad.h"
#include "services/rewarded_ads_button.h"

namespace ws {

void AdsInitializer::OnAwake() { InitializeAds(); }

void AdsInitializer::InitializeAds() {
  _gameId = _androidGameId;
  Advertising& ads = Advertising::Current();
  if (ads.isInitialized() || !ads.isSupported()) return;
  ads.Initialize(_gameId, _testMode, this);
}

void AdsInitializer::OnInitializationComplete() {
  // A placement whose reference is empty is skipped.
  if (RewardedAdsButton* rewarded = rewardedButton.get()) rewarded->LoadAd();
  if (InterstitialAd* interstitial = interstitialAd.get()) interstitial->LoadAd();
}

void AdsInitializer::OnInitializationFailed(AdsInitializationError, std::string_view message) {
  Log::Warning("Advertising did not start: {}", message);
}

}  // namespace ws
