#include "shops/shop_state.h"

#include "core/game_manager.h"
#include "customers/customer.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "shops/test_shuffle.h"

namespace ws {

void ShopState::OpenShop() {
  if (GameManager* game = GameManager::Instance) game->CurrentShop = this;
  // The station camera lock belongs to the camera system, which is not part of the game yet.
  if (SceneNames.empty()) {
    Log::Error("shop: no minigame scene to open");
    return;
  }
  TestShuffle::Shuffle(SceneNames);
  _sceneToLoad = SceneNames.front();
  gameObject()->engine().LoadSceneAsync(_sceneToLoad, LoadSceneMode::Additive);
}

}  // namespace ws
