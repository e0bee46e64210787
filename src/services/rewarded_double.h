// Scene wiring of the end-of-train summary's "double" control and of the advertisement that
// the local advertising service plays: the control asks for the rewarded placement and pays
// twice the piggy bank once it has been watched to the end; the view shows the running
// advertisement over everything, with its close (skip) control.
#pragma once

#include <string>

#include "platform/objects/component.h"
#include "platform/services/advertising.h"

namespace ws {

class Button;
class Text;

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

/// Mirrors the local advertising service's overlay: shown while an advertisement runs.
class AdOverlayView final : public Component {
 public:
  GameObject* Panel = nullptr;
  Text* Countdown = nullptr;
  GameObject* CloseButton = nullptr;

  /// Bound to the close control.
  void Close();
  void LateUpdate() override;
};

}  // namespace ws
