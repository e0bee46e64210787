// AdsInitializer: starts the advertising service when the station is created and, once it is
// up, has the rewarded and interstitial placements loaded. A failed start stays silent and is
// not retried in the same launch, except when a load or a show asks for it again.
#pragma once

#include <string>

#include "platform/base/singleton.h"
#include "platform/objects/object.h"
#include "platform/services/advertising.h"
#include "platform/services/build_settings.h"

namespace ws {

class InterstitialAd;
class RewardedAdsButton;

class AdsInitializer : public Singleton<AdsInitializer>, public AdsInitializationListener {
 public:
  std::string _androidGameId = BuildSettings::AdsGameIdAndroid();
  std::string _iOSGameId = BuildSettings::AdsGameIdIos();
  /// Passed to the service: ask for test advertisements.
  bool _testMode = true;
  /// The id in use: the Android one.
  std::string _gameId;
  Ref<RewardedAdsButton> rewardedButton;
  Ref<InterstitialAd> interstitialAd;

  /// Starts the service unless it is already up or not supported here.
  void InitializeAds();

  void OnInitializationComplete() override;
  void OnInitializationFailed(AdsInitializationError error, std::string_view message) override;

 protected:
  void OnAwake() override;
};

}  // namespace ws
