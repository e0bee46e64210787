// InterstitialAd: the full-screen advertisement shown after every fourth train departure (the
// game manager's ShowAd raises OnShowInterstitial). Each one shown, completed or not, has the
// next one loaded; failures are handled by LoadRetry.
#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/singleton.h"
#include "platform/services/advertising.h"
#include "services/load_retry.h"

namespace ws {

class InterstitialAd : public Singleton<InterstitialAd>, public AdsLoadListener, public AdsShowListener {
 public:
  std::string _androidAdUnitId = "Interstitial_Android";
  std::string _iOsAdUnitId = "Interstitial_iOS";
  /// The placement in use: the Android one.
  std::string _adUnitId;

  void LoadAd();
  /// Shows the placement; nothing while the service is not up.
  void ShowAd();

  void OnAdLoaded(std::string_view placementId) override;
  void OnAdFailedToLoad(std::string_view placementId, AdsLoadError error, std::string_view message) override;
  void OnShowFailure(std::string_view placementId, AdsShowError error, std::string_view message) override;
  void OnShowStart(std::string_view) override {}
  void OnShowClick(std::string_view) override {}
  void OnShowComplete(std::string_view placementId, ShowCompletionState state) override;

 protected:
  void OnAwake() override;

 private:
  LoadRetry retry_;
  Event<>::Subscription due_;
};

}  // namespace ws
