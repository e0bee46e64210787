/*
 * Adds SceneName to the scenes already open; the return control unloads by the fixed name
 * kSecondMiniGame, whatever SceneName holds.
 */
#include "shops/load_scene_additive.h"

#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/scene.h"

namespace ws {

void LoadSceneAdditive::LoadScene() { gameObject()->engine().LoadSceneAsync(SceneName, LoadSceneMode::Additive); }

void LoadSceneAdditive::ReturnToMainScene() { gameObject()->engine().UnloadSceneAsync(kSecondMiniGame); }

}  // namespace ws
