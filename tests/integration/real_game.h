// The game as it ships, for the tests of this folder: the content of data/ (read once per
// program), the registered scenes, the screen of the window, and a restart on the same folder.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/screen.h"
#include "scenes/content.h"
#include "scenes/front_scenes.h"
#include "support/engine_fixture.h"

namespace ws::testing {

class RealGameTest : public EngineTest {
 protected:
  /// Registers the game's scenes with the engine and loads `scene` ("Main 1" unless given).
  void Start(const std::string& scene = "Main 1") {
    if (!content::HasCurrent()) {
      std::string error;
      auto c = content::Load(content::DataFolder(), error);
      ASSERT_TRUE(c) << error;
      content::SetCurrent(std::move(*c));
    }
    engine->Get<Screen>().SetSize(1280, 720);
    scenes::RegisterGameScenes(*engine);
    ASSERT_TRUE(engine->LoadScene(scene));
  }
  /// The game quits, and a new engine over the same data folder starts `scene`.
  void Restart(const std::string& scene = "Main 1") {
    engine->Quit();
    engine.reset();
    auto c = std::make_unique<FakeClock>(DateTime::FromParts(2026, 3, 1, 12, 0, 0));
    clock = c.get();
    engine = std::make_unique<Engine>();
    engine->SetClock(std::move(c));
    engine->Get<DataFolder>().Set(dataDir.path());
    Start(scene);
  }
};

}  // namespace ws::testing
