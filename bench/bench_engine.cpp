// The engine's frame: 1,000 objects with two updating components each.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/base/log.h"
#include "platform/objects/engine.h"
#include "support/bench_support.h"

namespace {

// Measures the cost of a frame in which the components do very little: a Mover shifts its object
// along x and a Counter adds one. BuildScene loads the objects and steps past the first frames, so
// the loops after it see a settled scene. The registered benchmark and main each build their own
// engine; main times its frames first and counts allocations over a separate 200.
class Mover : public ws::Component {
 public:
  float speed = 1;
  void Update() override {
    ws::Vector3 p = transform()->localPosition();
    p.x += speed * ws::Time::deltaTime();
    // Wrapping keeps x bounded however many frames are run.
    if (p.x > 10) p.x = -10;
    transform()->SetLocalPosition(p);
  }
};
class Counter : public ws::Component {
 public:
  int n = 0;
  void Update() override { ++n; }
};

void BuildScene(ws::Engine& e) {
  e.RegisterScene("Bench", [](ws::Engine& en, ws::Scene&) {
    for (int i = 0; i < 1000; ++i) {
      ws::GameObject* g = en.CreateObject("O");
      g->AddComponent<Mover>()->speed = 0.5f + static_cast<float>(i % 7);
      g->AddComponent<Counter>();
    }
  });
  e.LoadScene("Bench");
  e.StepFrames(3);  // Start, and drop the transforms from the update list
}

void BM_Frame1000Objects(benchmark::State& state) {
  ws::Log::SetEcho(false);
  ws::Engine e;
  BuildScene(e);
  for (auto _ : state) e.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 2000);  // Update calls
}
BENCHMARK(BM_Frame1000Objects);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  // Headline figures, measured directly so they print the same way every run.
  ws::Log::SetEcho(false);
  ws::Engine e;
  BuildScene(e);
  constexpr int kFrames = 2000;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) e.Step(1.0f / 60.0f);
  auto t1 = std::chrono::steady_clock::now();
  double frameNs = std::chrono::duration<double, std::nano>(t1 - t0).count() / kFrames;
  ws::bench::AllocationScope allocs;
  for (int i = 0; i < 200; ++i) e.Step(1.0f / 60.0f);
  double allocsPerFrame = static_cast<double>(allocs.count()) / 200.0;

  // This 2000 is the Update calls in a frame, 1000 objects times two, and only happens to equal
  // kFrames.
  ws::bench::Figure("engine_update_call", frameNs / 2000.0, "ns", "<=", 10);
  ws::bench::Figure("engine_steady_frame_allocations", allocsPerFrame, "allocs", "<=", 0);
  // 16.67e6 ns is one frame at 60 a second. The limit of 0.12 % is about 20,000 ns, which matches
  // 10 ns for each of 2000 calls.
  ws::bench::Figure("engine_frame_budget_share", frameNs / 16.67e6 * 100.0, "%", "<=", 0.12);
  benchmark::Shutdown();
  return 0;
}
