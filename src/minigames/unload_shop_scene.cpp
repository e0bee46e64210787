#include "minigames/unload_shop_scene.h"

#include "core/game_manager.h"
#include "minigames/minigame.h"

namespace ws {

void UnloadShopScene::UnloadShop() {
  if (GameManager* game = GameManager::Instance) game->Exit(MiniGame ? MiniGame->Win : false);
}

}  // namespace ws
