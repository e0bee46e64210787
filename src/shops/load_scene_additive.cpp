#include "shops/load_scene_additive.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace ws {

void LoadSceneAdditive::LoadScene() { gameObject()->engine().LoadSceneAsync(SceneName, LoadSceneMode::Additive); }

void LoadSceneAdditive::ReturnToMainScene() { gameObject()->engine().UnloadSceneAsync(kSecondMiniGame); }

}  // namespace ws
