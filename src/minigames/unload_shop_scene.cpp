/*
 * Ends the visit through the session or, without one, through the game manager; with neither, the
 * control does nothing.
 */
#include "minigames/unload_shop_scene.h"

#include "core/game_manager.h"
#include "minigames/minigame.h"
#include "minigames/minigame_session.h"

namespace ws {

void UnloadShopScene::UnloadShop() {
  const bool win = MiniGame ? MiniGame->Win : false;
  if (MinigameSession* session = Session.get())
    session->Exit(win);
  else if (GameManager* game = GameManager::Instance)
    game->Exit(win);
}

}  // namespace ws
