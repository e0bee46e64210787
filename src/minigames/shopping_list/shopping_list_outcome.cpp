/*
 * Polls the search every frame until a result is shown: it begins the session with the countdown,
 * latches a win and lets a running flight finish first.
 */
#include "minigames/shopping_list/shopping_list_outcome.h"

#include "minigames/minigame_session.h"
#include "minigames/shopping_list/clicker.h"
#include "platform/objects/game_object.h"

namespace ws {

void ShoppingListOutcome::LateUpdate() {
  Clicker* search = Search.get();
  if (_ended || !search) return;
  if (MinigameSession* session = Session.get(); session && search->timerRunning() && !_begun) {
    _begun = true;
    session->Begin();
  }
  // Nothing is decided before the search has placed its items.
  if (!search->ShoppingList.empty()) _sawList = true;
  if (!_sawList) return;
  // An empty list wins only while GameFinished is false; once latched, the win survives the time
  // running out during the last flight.
  if (!_won && !search->GameFinished && search->ShoppingList.empty()) _won = true;
  if (search->currentSequence().IsPlaying()) return;
  if (_won) {
    Show(VictoryScreen.get());
  } else if (search->GameFinished && !search->revealing()) {
    Show(LoseScreen.get());
  }
}

void ShoppingListOutcome::Show(GameObject* screen) {
  _ended = true;
  if (screen) screen->SetActive(true);
}

}  // namespace ws
