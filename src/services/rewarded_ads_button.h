// RewardedAdsButton: the rewarded advertisement behind two controls, the end-of-train
// summary's "double" and the out-of-tickets popup's "watch for a ticket". A control raises its
// reward's flag and asks for the advertisement; only one watched to the end on this placement
// pays, and a raised flag stays raised until an advertisement pays it. The double is paid only
// while the summary is showing: a flag left raised by a skipped double waits for the next
// summary rather than paying out in the middle of another train.
#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/singleton.h"
#include "platform/objects/object.h"
#include "platform/services/advertising.h"
#include "services/load_retry.h"

namespace ws {

class Button;

class RewardedAdsButton : public Singleton<RewardedAdsButton>, public AdsLoadListener, public AdsShowListener {
 public:
  /// The control that started the advertisement being shown; usable again once it has paid.
  Ref<Button> _showAdButton;
  std::string _androidAdUnitId = "Rewarded_Android";
  std::string _iOSAdUnitId = "Rewarded_iOS";
  /// The placement in use: the Android one.
  std::string _adUnitId;
  /// The advertisement being shown doubles the piggy bank.
  bool _doubleGuadagnoAd = false;
  /// The advertisement being shown grants a ticket.
  bool _ticketAd = false;
  /// Raised once a completed advertisement has paid what it owed.
  Event<> OnRewardsGranted;

  void LoadAd();
  /// Bound to the summary's double control, which passes itself.
  void ShowDoubleGuadagnoAd(Button* button);
  /// Bound to the watch-for-a-ticket control, which passes itself.
  void ShowTicketAd(Button* button);
  /// With the service up: the control is made unusable and the advertisement shown. Otherwise
  /// the control stays usable and nothing is shown.
  void ShowAd(Button* button);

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
};

}  // namespace ws
