/*
 * Guards a one-way phase: once Won or Lost, it no longer changes.
 */
#include "minigames/minigame_session.h"

#include "core/game_manager.h"

namespace ws {

bool MinigameSession::Begin() {
  if (ended()) return false;
  _phase = MinigamePhase::Running;
  return true;
}

bool MinigameSession::End(bool win) {
  if (ended()) return false;
  _phase = win ? MinigamePhase::Won : MinigamePhase::Lost;
  return true;
}

void MinigameSession::Exit(bool win) {
  // Refused after an earlier end, so End(true) followed by Exit(false) still passes true to the
  // game.
  End(win);
  if (_exited) return;
  _exited = true;
  if (GameManager* game = GameManager::Instance) game->Exit(won());
}

}  // namespace ws
