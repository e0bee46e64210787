#include "shops/shop_state.h"

#include "camera_ui/camera_system.h"
#include "core/game_manager.h"
#include "customers/customer.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "shops/test_shuffle.h"

namespace ws {

void ShopState::OpenShop() {
  if (GameManager* game = GameManager::Instance) game->CurrentShop = this;
  if (CameraSystem* camera = CameraSystem::Instance) camera->CameraCanMove = false;
  if (SceneNames.empty()) {
    Log::Error("shop: no minigame scene to open");
    return;
  }
  TestShuffle::Shuffle(SceneNames);
  _sceneToLoad = SceneNames.front();
  gameObject()->engine().LoadSceneAsync(_sceneToLoad, LoadSceneMode::Additive);
}

}  // namespace ws
