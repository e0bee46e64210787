/*
 * Subscribes to the game manager's question before starting the sign-in, so a question asked while
 * the request is pending is answered with false.
 */
#include "services/games_service_sign_in.h"

#include "core/game_manager.h"
#include "platform/base/log.h"
#include "platform/services/games_service.h"
#include "platform/services/services.h"

namespace ws {

void GamesServiceSignIn::OnAwake() {
  // The answer goes back through the reference, read afresh at each question.
  asked_ = Event<bool&>::Subscription(GameManager::OnAskAuthenticationDone, [this](bool& done) { done = IsAuthenticationDone; });
  GamesService::Current().Activate();
  LoginGamesService();
}

void GamesServiceSignIn::LoginGamesService() {
  GamesService::Current().Authenticate(
      [this](SignInStatus status) {
        IsAuthenticationDone = status == SignInStatus::Success;
        if (!IsAuthenticationDone) Log::Info("Games service: not signed in");
      },
      this);
}

}  // namespace ws
