// The game manager's calls into the parts of the game that are built on top of it: the
// station, the shops and the platform-service components. The component that answers a call
// installs it when it awakes and clears it when it is destroyed; while a call is empty that
// component is not in the scene and the game manager skips the step.
#pragma once

#include <functional>

namespace ws {

struct TrainCustomersData;
class ShopState;

struct GameLinks {
  /// The station manager's DisableShopsButtons: locks the hire button, hides the shops'
  /// decoration buttons.
  static inline std::function<void()> DisableShopsButtons;
  /// Places a copy of the record's TrainTemplate at the station manager's TrainStartPosition,
  /// unrotated.
  static inline std::function<void(TrainCustomersData&)> PlaceTrain;
  /// The shop's ExitShop(win): unloads its minigame scene, releases the customer, frees the camera.
  static inline std::function<void(ShopState&, bool)> ExitShop;
  /// The shop's ExitClawMachineShop: the same without coins or anger.
  static inline std::function<void(ShopState&)> ExitClawMachineShop;
  /// ShowAd of the interstitial advertisement component.
  static inline std::function<void()> ShowInterstitial;
  /// IsAuthenticationDone of the sign-in component.
  static inline std::function<bool()> IsAuthenticationDone;

  /// Empties every call (tests, and a station scene being torn down).
  static void Clear() {
    DisableShopsButtons = nullptr;
    PlaceTrain = nullptr;
    ExitShop = nullptr;
    ExitClawMachineShop = nullptr;
    ShowInterstitial = nullptr;
    IsAuthenticationDone = nullptr;
  }
};

}  // namespace ws
