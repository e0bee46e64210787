/*
 * Loads the game's content and makes it current, and builds an engine whose clock, save folder and
 * screen are set before the game's scenes are registered. The folder gets a random name, so that
 * benchmarks running side by side do not share saves.
 */
#include "support/game_engine.h"

#include <cstdio>
#include <random>
#include <string>

#include "platform/base/data_folder.h"
#include "platform/base/log.h"
#include "platform/time/clock.h"
#include "platform/ui/screen.h"
#include "scenes/content.h"
#include "scenes/front_scenes.h"

namespace ws::bench {

bool LoadShippedContent() {
  Log::SetEcho(false);
  std::string error;
  auto content = content::Load(content::DataFolder(), error);
  if (!content) {
    std::printf("bad content: %s\n", error.c_str());
    return false;
  }
  content::SetCurrent(std::move(*content));
  return true;
}

GameEngine::GameEngine() {
  dir = std::filesystem::temp_directory_path() / ("whistlestop-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  engine = std::make_unique<Engine>();
  engine->SetClock(std::make_unique<FakeClock>(DateTime::FromParts(2026, 3, 1, 10, 0, 0), true));
  engine->Get<DataFolder>().Set(dir);
  engine->Get<Screen>().SetSize(1280, 720);
  scenes::RegisterGameScenes(*engine);
}

GameEngine::~GameEngine() {
  // The engine goes first, so nothing of it still uses the folder when that is removed.
  engine.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace ws::bench
