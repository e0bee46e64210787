/*
 * Loads the designer's content and fills the engine's build list. LoadContent has to come before
 * RegisterScenes, which adds the game's scenes only when content is already current and otherwise
 * registers the demo alone.
 */
#include "app/scenes.h"

#include <ostream>
#include <string>

#include "app/demo_scene.h"
#include "platform/base/log.h"
#include "platform/objects/engine.h"
#include "scenes/content.h"
#include "scenes/front_scenes.h"

namespace ws::app {

void RegisterScenes(Engine& engine) {
  // The game's scenes go first, in build order: consent, loading, "Main 1", the minigames.
  if (content::HasCurrent()) scenes::RegisterGameScenes(engine);
  engine.RegisterScene(kDemoSceneName, BuildDemoScene);
}

bool LoadContent(std::ostream& err) {
  // Content that is already current is kept, so a repeated call reads no files.
  if (content::HasCurrent()) return true;
  std::string error;
  Log::Info("game files: {}", content::DataFolder().string());
  auto loaded = content::Load(content::DataFolder(), error);
  if (!loaded) {
    err << "whistlestop: bad content: " << error << "\n";
    return false;
  }
  content::SetCurrent(std::move(*loaded));
  return true;
}

}  // namespace ws::app
