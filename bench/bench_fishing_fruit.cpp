// The fishing pond and the fruit stand over the shipped station, each visit played to its end
// by the bot's strategy: the cost of one frame (logic and physics), and the heap allocations
// of the frames of play (after the scene's first frame, before the one that ends it) in which
// nothing is spawned or destroyed, which must be none. Visits before the measured one warm
// the engine's own lists up (the sounds played, the pointers, the tweens); the bot's own
// thinking is left out.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "minigames/fishing/fishing_builder.h"
#include "minigames/fruit_catching/fruit_catching_builder.h"
#include "minigames/kit/minigame_strategy.h"
#include "minigames/kit/shipped_minigames.h"
#include "minigames/minigame_session.h"
#include "platform/base/data_folder.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/objects/engine.h"
#include "platform/time/clock.h"
#include "platform/ui/screen.h"
#include "scenes/content.h"
#include "scenes/front_scenes.h"
#include "scenes/station_scene.h"
#include "support/bench_support.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMostFrames = 60 * 40;
constexpr int kWarmUpVisits = 4;

struct Result {
  int frames = 0;
  double frameMs = 0;
  int steadyFrames = 0;
  uint64_t steadyAllocations = 0;
};

// One visit of `scene` over the station of `engine`, the bot playing until the visit is over.
Result Visit(ws::Engine& engine, const std::string& scene) {
  Result r;
  engine.LoadScene(scene, ws::LoadSceneMode::Additive);
  ws::Scene* loaded = engine.GetSceneByName(scene);
  ws::MinigameSession* session = nullptr;
  for (const auto& o : engine.objects())
    if (o->scene() == loaded)
      if (auto* s = o->GetComponent<ws::MinigameSession>()) session = s;
  if (!loaded || !session) return r;
  auto strategy = ws::ShippedMinigames().Find(scene)->strategy();
  strategy->Begin(engine, *loaded, *session);
  ws::SeededRandom random(5);
  ws::BotHands hands(engine, random, 0);
  double seconds = 0, restUntil = 0;
  for (; r.frames < kMostFrames && !session->ended(); ++r.frames) {
    const size_t objects = engine.objectCount();
    const uint64_t before = ws::bench::AllocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    engine.Step(kFrame);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The scene's start and its end (the result screen coming up) are no frames of play.
    if (engine.objectCount() == objects && r.frames > 0 && !session->ended()) {
      r.steadyAllocations += ws::bench::AllocationCount() - before;
      ++r.steadyFrames;
    }
    if (engine.Get<ws::Input>().pendingEvents() == 0 && engine.time().time >= restUntil && strategy->Act(hands))
      restUntil = engine.time().time + 0.25;
  }
  r.frameMs = r.frames ? seconds * 1000 / r.frames : 0;
  engine.UnloadSceneAsync(scene);
  engine.StepSeconds(0.5f, kFrame);
  return r;
}

}  // namespace

int main() {
  ws::Log::SetEcho(false);
  std::string error;
  auto content = ws::content::Load(ws::content::DataFolder(), error);
  if (!content) {
    std::printf("bad content: %s\n", error.c_str());
    return 1;
  }
  ws::content::SetCurrent(std::move(*content));
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("whistlestop-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  {
    ws::Engine engine;
    engine.SetClock(std::make_unique<ws::FakeClock>(ws::DateTime::FromParts(2026, 3, 1, 10, 0, 0), true));
    engine.Get<ws::DataFolder>().Set(dir);
    engine.Get<ws::Screen>().SetSize(1280, 720);
    ws::scenes::RegisterGameScenes(engine);
    engine.LoadScene(ws::scenes::kStationScene);
    engine.StepSeconds(3, kFrame);  // the opening zoom
    for (const auto& [scene, name] : {std::pair{ws::kFishingScene, "fishing"}, std::pair{ws::kFruitCatchingScene, "fruit_catching"}}) {
      for (int warm = 0; warm < kWarmUpVisits; ++warm) Visit(engine, scene);
      const Result r = Visit(engine, scene);
      std::printf("%s: a visit of %d frames, %d of them spawned or destroyed nothing\n", name, r.frames, r.steadyFrames);
      ws::bench::Figure(std::string(name) + "_played_frame", r.frameMs, "ms", "<=", 0.1);
      ws::bench::Figure(std::string(name) + "_played_steady_frame_allocations",
                        r.steadyFrames ? static_cast<double>(r.steadyAllocations) / r.steadyFrames : 0, "allocs", "<=", 0);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
