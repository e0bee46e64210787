// RewardedDouble: the end-of-train summary's "double" control. It asks for the rewarded
// placement and pays twice the piggy bank once the advertisement has been watched to the end.
#pragma once

#include <string>

#include "platform/objects/component.h"
#include "platform/services/advertising.h"

namespace ws {

class Button;

class RewardedDouble final : public Component,
                             public AdsInitializationListener,
                             public AdsLoadListener,
                             public AdsShowListener {
 public:
  std::string PlacementId = "Rewarded_Android";
  Button* DoubleButton = nullptr;  ///< interactable only while an advertisement is ready

  /// Bound to the double control.
  void Watch();
  bool ready() const { return ready_; }

  void Start() override;
  void Update() override;
  void OnInitializationComplete() override;
  void OnInitializationFailed(AdsInitializationError error, std::string_view message) override;
  void OnAdLoaded(std::string_view placementId) override;
  void OnAdFailedToLoad(std::string_view placementId, AdsLoadError error, std::string_view message) override;
  void OnShowFailure(std::string_view placementId, AdsShowError error, std::string_view message) override;
  void OnShowStart(std::string_view) override {}
  void OnShowClick(std::string_view) override {}
  void OnShowComplete(std::string_view placementId, ShowCompletionState state) override;

 private:
  bool ready_ = false;
};

}  // namespace ws
