// A fresh engine per test, a fake clock that follows simulated time, a temporary data
// folder, and helpers to step frames or seconds.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/base/data_folder.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/objects/engine.h"
#include "platform/time/clock.h"

namespace ws::testing {

/// A folder under the system's temporary directory, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("whistlestop-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    Log::SetEcho(false);
    Random::InitState(12345);
    auto c = std::make_unique<FakeClock>(DateTime::FromParts(2026, 3, 1, 10, 0, 0));
    clock = c.get();
    engine = std::make_unique<Engine>();
    engine->SetClock(std::move(c));
    engine->Get<DataFolder>().Set(dataDir.path());  // never the player's real files
  }
  ~EngineTest() override {
    engine.reset();
    Log::SetEcho(true);
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  void StepFrames(int n, float dt = kFrame) { engine->StepFrames(n, dt); }
  void StepSeconds(float s, float dt = kFrame) { engine->StepSeconds(s, dt); }
  /// Registers a scene built by `builder` and loads it now.
  void LoadScene(const std::string& name, SceneBuilder builder) {
    engine->RegisterScene(name, std::move(builder));
    engine->LoadScene(name);
  }

  std::unique_ptr<Engine> engine;
  FakeClock* clock = nullptr;  // owned by the engine
  TempDir dataDir;
  LogCapture log;
};

}  // namespace ws::testing
