#include "app/scenes.h"

#include "app/demo_scene.h"
#include "platform/engine.h"

namespace ws::app {

void RegisterScenes(Engine& engine) {
  // The game's scenes go first, in build order, once their builders exist.
  engine.RegisterScene(kDemoSceneName, BuildDemoScene);
}

}  // namespace ws::app
