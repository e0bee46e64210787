// GamesServiceSignIn: signs the player in to the games service when the game starts, so that
// the first-shop achievement can be reported. The game manager asks it whether the player is
// signed in (GameManager::OnAskAuthenticationDone).
#pragma once

#include "platform/base/event.h"
#include "platform/base/singleton.h"

namespace ws {

class GamesServiceSignIn : public Singleton<GamesServiceSignIn> {
 public:
  /// True once the last sign-in reported success; a later failed or cancelled one clears it.
  bool IsAuthenticationDone = false;

  /// Asks the service to sign the player in (also usable from a control).
  void LoginGamesService();

 protected:
  void OnAwake() override;

 private:
  Event<bool&>::Subscription asked_;
};

}  // namespace ws
