// For the benchmarks that run the shipped game: its content read once, and an engine with the
// game's build list over a temporary save folder on a 1280×720 screen, its clock following
// simulated time.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/objects/engine.h"

namespace ws::bench {

/// Reads the designer's content for the game's scenes; false, with the fault printed, when it
/// cannot be read.
bool LoadShippedContent();

struct GameEngine {
  std::filesystem::path dir;
  std::unique_ptr<Engine> engine;

  GameEngine();
  ~GameEngine();
  GameEngine(const GameEngine&) = delete;
  GameEngine& operator=(const GameEngine&) = delete;
};

}  // namespace ws::bench
