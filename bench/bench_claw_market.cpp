// The claw machine and the market while they are busy, over the shipped station: a whole grab
// (the descent, the tip's contact, the animated open and close, the rise with a ball, the way
// home, the prize) and a whole search (a find flying to the cart, then the reveal). Figures:
// the mean and the worst frame, and the heap allocations of the frames in which nothing is
// spawned or destroyed: no object, tween, routine, particle or trigger contact begins or ends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "minigames/claw_machine/claw_machine_builder.h"
#include "minigames/claw_machine/clawmachine_reward.h"
#include "minigames/claw_machine/gancio_claw_machine.h"
#include "minigames/shopping_list/clicker.h"
#include "minigames/shopping_list/shopping_list_builder.h"
#include "platform/base/data_folder.h"
#include "platform/base/log.h"
#include "platform/media/camera.h"
#include "platform/media/particle_system.h"
#include "platform/physics/physics2d.h"
#include "platform/objects/engine.h"
#include "platform/input/input.h"
#include "platform/time/clock.h"
#include "platform/tween/tween.h"
#include "platform/ui/screen.h"
#include "scenes/content.h"
#include "scenes/front_scenes.h"
#include "scenes/station_scene.h"
#include "support/bench_support.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kTargetMs = 0.1;

struct Visit {
  std::filesystem::path dir;
  std::unique_ptr<ws::Engine> engine;
  ws::Scene* scene = nullptr;

  explicit Visit(const std::string& name) {
    dir = std::filesystem::temp_directory_path() / ("whistlestop-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    engine = std::make_unique<ws::Engine>();
    engine->SetClock(std::make_unique<ws::FakeClock>(ws::DateTime::FromParts(2026, 3, 1, 10, 0, 0), true));
    engine->Get<ws::DataFolder>().Set(dir);
    engine->Get<ws::Screen>().SetSize(1280, 720);
    ws::scenes::RegisterGameScenes(*engine);
    engine->LoadScene(ws::scenes::kStationScene);
    engine->StepSeconds(3, kFrame);
    engine->LoadScene(name, ws::LoadSceneMode::Additive);
    engine->StepFrames(1, kFrame);
    scene = engine->GetSceneByName(name);
  }
  ~Visit() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  template <class T>
  T* Find() const {
    for (const auto& o : engine->objects())
      if (o->scene() == scene)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
};

struct Run {
  double meanMs = 0;
  double worstMs = 0;
  uint64_t steadyAllocations = 0;  // in frames where nothing was spawned
  int frames = 0;
};

// What a frame may spawn or end.
struct Census {
  size_t objects = 0, tweens = 0, routines = 0, contacts = 0;
  int particles = 0;
  bool operator==(const Census&) const = default;
};

Census Count(ws::Engine& engine) {
  Census c;
  c.objects = engine.objectCount();
  c.tweens = engine.Get<ws::TweenManager>().playingCount();
  c.routines = engine.routines().RunningCount();
  c.contacts = engine.Get<ws::Physics2D>().triggerContactCount();
  for (ws::ParticleSystem* p : engine.FindObjectsOfType<ws::ParticleSystem>()) c.particles += p->particleCount();
  return c;
}

// Steps until `done` (at most `limit` frames), timing each frame; `act` may feed input first.
Run Measure(ws::Engine& engine, int limit, const std::function<bool()>& done, const std::function<void(int)>& act) {
  Run run;
  double total = 0;
  for (int i = 0; i < limit && !done(); ++i) {
    if (act) act(i);
    const Census before = Count(engine);
    ws::bench::AllocationScope allocs;
    const auto t0 = std::chrono::steady_clock::now();
    engine.Step(kFrame);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const uint64_t made = allocs.count();
    if (Count(engine) == before) run.steadyAllocations += made;
    total += ms;
    run.worstMs = std::max(run.worstMs, ms);
    ++run.frames;
  }
  run.meanMs = run.frames ? total / run.frames : 0;
  return run;
}

void Report(const char* name, const Run& run) {
  ws::bench::Figure(std::string(name) + "_frame", run.meanMs, "ms", "<=", kTargetMs);
  ws::bench::Figure(std::string(name) + "_worst_frame", run.worstMs, "ms", "<=", 1);
  ws::bench::Figure(std::string(name) + "_steady_allocations", static_cast<double>(run.steadyAllocations), "allocs", "<=", 0);
}

Run Grab() {
  Visit visit(ws::kClawMachineScene);
  visit.engine->StepSeconds(3, kFrame);  // the panel is up, the balls lie still
  ws::GancioClawMachine* claw = visit.Find<ws::GancioClawMachine>();
  // Over the middle of the case, then the drop.
  claw->MoveRight();
  visit.engine->StepSeconds(1.2f, kFrame);
  claw->StopMoveRight();
  claw->MoveGancioVertical();
  return Measure(*visit.engine, 60 * 20, [claw] { return claw->paid(); }, {});
}

Run Search() {
  Visit visit(ws::kShoppingListScene);
  ws::Clicker* search = visit.Find<ws::Clicker>();
  ws::Camera* camera = ws::Camera::OfScene(visit.scene);
  visit.engine->StepSeconds(2.5f, kFrame);
  ws::Input& input = visit.engine->Get<ws::Input>();
  // The first item found now, the second left for the reveal.
  return Measure(
      *visit.engine, 60 * 40, [search] { return search->GameFinished && !search->revealing(); },
      [&](int frame) {
        if (frame != 30 || search->tes.empty()) return;
        const ws::Vector3 s = camera->WorldToScreenPoint(search->tes.front()->transform()->position());
        input.Tap({s.x, s.y});
      });
}

void BM_ClawGrab(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Grab().frames);
}
BENCHMARK(BM_ClawGrab)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ws::Log::SetEcho(false);
  std::string error;
  auto content = ws::content::Load(ws::content::DataFolder(), error);
  if (!content) {
    std::printf("bad content: %s\n", error.c_str());
    return 1;
  }
  ws::content::SetCurrent(std::move(*content));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Report("claw_machine_grab", Grab());
  Report("shopping_list_search", Search());
  benchmark::Shutdown();
  return 0;
}
