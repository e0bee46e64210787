// Tweens: 10,000 running float tweens a frame, beside the same 10,000 through tweeny, and the
// allocations of a game loop that keeps creating, running and completing tweens.
#include <benchmark/benchmark.h>

#include <tweeny/tweeny.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/base/log.h"
#include "platform/objects/engine.h"
#include "platform/tween/tween_transform.h"
#include "support/bench_support.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameMs = 16;
constexpr float kLongSeconds = 1000;  // nobody finishes while we measure

// Our side: an engine whose only work is the tweens, each writing a float of its own.
struct OurTweens {
  ws::Engine engine;
  std::vector<float> values = std::vector<float>(kTweens, 0.0f);
  OurTweens() {
    for (int i = 0; i < kTweens; ++i) {
      float* v = &values[static_cast<size_t>(i)];
      ws::DOTweenTo([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + static_cast<float>(i % 7), kLongSeconds);
    }
    engine.Step(kFrame);  // every tween has started
  }
  void Frame() { engine.Step(kFrame); }
};

struct TweenyTweens {
  std::vector<float> values = std::vector<float>(kTweens, 0.0f);
  std::vector<tweeny::tween<float>> tweens;
  TweenyTweens() {
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
      float* v = &values[static_cast<size_t>(i)];
      tweens.push_back(tweeny::from(0.0f)
                           .to(1.0f + static_cast<float>(i % 7))
                           .during(static_cast<uint32_t>(kLongSeconds * 1000))
                           .via(tweeny::easing::quadraticOut)
                           .onStep([v](float x) {
                             *v = x;
                             return false;
                           }));
    }
  }
  void Frame() {
    for (auto& t : tweens) t.step(kFrameMs);
  }
};

// A game loop in miniature: each frame starts moves, scales, float tweens and a sequence that
// complete a few frames later.
class Spawner : public ws::Component {
 public:
  int completed = 0;
  float level = 0;
  void Update() override {
    ws::Transform* t = transform();
    ws::DOMoveX(t, t->position().x + 1, 0.1f).OnComplete([this] { ++completed; });
    ws::DOScale(t, 1.5f, 0.05f).SetEase(ws::Ease::OutBounce);
    ws::DOTweenTo([this] { return level; }, [this](float v) { level = v; }, level + 1, 0.2f, this)
        .OnComplete([this] { ++completed; });
    ws::DOPunchPosition(t, {0, -0.1f, 0}, 0.2f, 10, 1);
    ws::Sequence s = ws::DOSequence(this);
    s.Append(ws::DOMoveY(t, 1, 0.1f))
        .AppendInterval(0.05f)
        .AppendCallback([this] { ++completed; })
        .OnComplete([this] { ++completed; });
  }
};

template <class Tweens>
double NanosecondsPerFrame(Tweens& tweens, int frames) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) tweens.Frame();
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(t1 - t0).count() / frames;
}

void BM_Tweens10000(benchmark::State& state) {
  ws::Log::SetEcho(false);
  OurTweens ours;
  for (auto _ : state) ours.Frame();
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tweens10000);

void BM_Tweeny10000(benchmark::State& state) {
  TweenyTweens peer;
  for (auto _ : state) peer.Frame();
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tweeny10000);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  // Headline figures, measured directly; best of a few rounds, taken in turns.
  ws::Log::SetEcho(false);
  auto ours = std::make_unique<OurTweens>();
  TweenyTweens peer;
  constexpr int kFrames = 300;
  NanosecondsPerFrame(*ours, 50);
  NanosecondsPerFrame(peer, 50);
  double oursNs = 1e300, peerNs = 1e300;
  for (int round = 0; round < 5; ++round) {
    oursNs = std::min(oursNs, NanosecondsPerFrame(*ours, kFrames));
    peerNs = std::min(peerNs, NanosecondsPerFrame(peer, kFrames));
  }
  ours.reset();

  uint64_t allocations = 0;
  int completed = 0;
  {
    ws::Engine e;
    auto* spawner = e.CreateObject("Spawner")->AddComponent<Spawner>();
    e.StepFrames(300, kFrame);  // the pool reaches its working size
    ws::bench::AllocationScope scope;
    e.StepFrames(600, kFrame);
    allocations = scope.count();
    completed = spawner->completed;
  }

  std::printf("tweeny, the same 10,000 float tweens: %.4g ms a frame (%.3g ns a tween)\n", peerNs / 1e6,
              peerNs / kTweens);
  std::printf("steady loop: %d completions counted\n", completed);
  ws::bench::Figure("tween_10k_float_frame", oursNs / 1e6, "ms", "<=", 0.2);
  ws::bench::Figure("tween_update_per_tween", oursNs / kTweens, "ns", "<=", 20);
  ws::bench::Figure("tween_time_vs_tweeny", oursNs / peerNs, "x", "<=", 1.0);
  ws::bench::Figure("tween_steady_loop_allocations", static_cast<double>(allocations), "allocs", "<=", 0);
  benchmark::Shutdown();
  return 0;
}
