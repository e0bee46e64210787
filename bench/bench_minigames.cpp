// Every registered minigame over the shipped station: the cost of one frame of the running
// minigame, and the heap allocations of frames of play in which nothing is spawned or destroyed
// (the countdown runs, the pieces wait), which must be none.
#include <benchmark/benchmark.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "minigames/kit/shipped_minigames.h"
#include "minigames/minigame_session.h"
#include "platform/objects/engine.h"
#include "scenes/station_scene.h"
#include "support/bench_support.h"
#include "support/game_engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped station with a minigame loaded over it, its intro over.
struct Visit : ws::bench::GameEngine {
  explicit Visit(const std::string& scene) {
    engine->LoadScene(ws::scenes::kStationScene);
    engine->StepSeconds(3, kFrame);  // the opening zoom
    engine->LoadScene(scene, ws::LoadSceneMode::Additive);
    engine->StepSeconds(2.5f, kFrame);  // the intro or slide, then the clock runs
    const ws::Scene* loaded = engine->GetSceneByName(scene);
    for (const auto& o : engine->objects())
      if (o->scene() == loaded)
        if (auto* s = o->GetComponent<ws::MinigameSession>()) session = s;
    found = static_cast<bool>(session);
  }
  /// Ended: the frame that brings up the result screen, and those after it (the scene may be
  /// gone by then), are no play.
  bool ended() const { return found && (!session || session->ended()); }
  ws::Ref<ws::MinigameSession> session;
  bool found = false;
};

std::string FigureName(const std::string& scene) {
  std::string out;
  for (char c : scene) out += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void BM_MinigameFrame(benchmark::State& state, std::string scene) {
  Visit visit(scene);
  for (auto _ : state) visit.engine->Step(kFrame);
}

}  // namespace

int main(int argc, char** argv) {
  if (!ws::bench::LoadShippedContent()) return 1;
  for (const ws::MinigameRegistration& m : ws::ShippedMinigames().all())
    benchmark::RegisterBenchmark(("BM_MinigameFrame/" + FigureName(m.scene)).c_str(), BM_MinigameFrame, m.scene)
        ->Iterations(120);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  for (const ws::MinigameRegistration& m : ws::ShippedMinigames().all()) {
    Visit visit(m.scene);
    constexpr int kFrames = 120;  // two seconds of play, well inside every minigame's clock
    const auto t0 = std::chrono::steady_clock::now();
    uint64_t allocations = 0;
    int steadyFrames = 0;
    for (int i = 0; i < kFrames; ++i) {
      // A minigame that spawns as it goes (falling fruit) counts only the frames between.
      const size_t objects = visit.engine->objectCount();
      ws::bench::AllocationScope allocs;
      visit.engine->Step(kFrame);
      if (visit.engine->objectCount() != objects || visit.ended()) continue;
      allocations += allocs.count();
      ++steadyFrames;
    }
    const double frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kFrames;
    const std::string name = FigureName(m.scene);
    ws::bench::Figure("minigame_" + name + "_frame_logic", frameMs, "ms", "<=", 0.2);
    ws::bench::Figure("minigame_" + name + "_steady_frame_allocations",
                      steadyFrames ? static_cast<double>(allocations) / steadyFrames : 0, "allocs", "<=", 0);
  }
  benchmark::Shutdown();
  return 0;
}
