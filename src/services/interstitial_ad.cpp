/*
 * Passes load and show requests to the service and reacts to its callbacks. OnAwake must run
 * first, because it sets the placement id both requests use and subscribes to the event that
 * triggers a show.
 */
#include "services/interstitial_ad.h"

#include "core/game_manager.h"
#include "platform/base/log.h"
#include "platform/services/services.h"

namespace ws {

void InterstitialAd::OnAwake() {
  _adUnitId = _androidAdUnitId;
  due_ = Event<>::Subscription(GameManager::OnShowInterstitial, [this] { ShowAd(); });
}

void InterstitialAd::LoadAd() { Advertising::Current().Load(_adUnitId, this); }

void InterstitialAd::ShowAd() {
  Advertising& ads = Advertising::Current();
  // An event raised while the service is down is dropped, not kept for later.
  if (!ads.isInitialized()) return;
  ads.Show(_adUnitId, this);
}

void InterstitialAd::OnAdLoaded(std::string_view) { retry_.Succeeded(); }

void InterstitialAd::OnAdFailedToLoad(std::string_view id, AdsLoadError, std::string_view message) {
  Log::Warning("The advertisement '{}' did not load: {}", id, message);
  retry_.AfterLoadFailure(*this, [this] { LoadAd(); });
}

void InterstitialAd::OnShowFailure(std::string_view id, AdsShowError, std::string_view message) {
  Log::Warning("The advertisement '{}' could not show: {}", id, message);
  LoadRetry::AfterShowFailure([this] { LoadAd(); });
}

// The completion state is ignored because nothing is paid out here.
void InterstitialAd::OnShowComplete(std::string_view, ShowCompletionState) { LoadAd(); }

}  // namespace ws
