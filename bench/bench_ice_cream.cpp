// The ice-cream shop's three minigame scenes, each played by the bot's own strategy without
// mistakes: the cost of a frame of logic and physics (the mixer's after 30 s of throws, with
// balls in flight and piled inside), and the heap allocations of frames in which nothing is
// spawned or destroyed, which must be none.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "minigames/ice_mixer/ice_ball.h"
#include "minigames/ice_mixer/ice_mixer_builder.h"
#include "minigames/ice_mixer/ice_mixer_content.h"
#include "minigames/ice_mixer/ice_minigame2.h"
#include "minigames/ice_tapping/ice_tapping_builder.h"
#include "minigames/kit/minigame_content.h"
#include "minigames/kit/minigame_strategy.h"
#include "minigames/kit/shipped_minigames.h"
#include "minigames/minigame_session.h"
#include "minigames/rolled_ice_cream/rolled_ice_cream_builder.h"
#include "platform/input/input.h"
#include "platform/media/particle_system.h"
#include "platform/objects/engine.h"
#include "platform/physics/rigidbody2d.h"
#include "support/bench_support.h"
#include "support/game_engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kRest = 0.25;  // the bot's rest between gestures

// One scene on its own, played by its strategy.
struct Play : ws::bench::GameEngine {
  std::unique_ptr<ws::MinigameStrategy> strategy;
  std::vector<ws::ParticleSystem*> effects;
  ws::SeededRandom random{1};
  double nextAct = 0;
  // Frames in which no object was made or removed, and what they allocated.
  uint64_t quietFrames = 0, quietAllocations = 0;

  explicit Play(const std::string& scene) {
    engine->LoadScene(scene);
    strategy = ws::ShippedMinigames().Find(scene)->strategy();
    ws::Scene* loaded = engine->GetSceneByName(scene);
    strategy->Begin(*engine, *loaded, *ws::FindInScene<ws::MinigameSession>(*engine, *loaded).front());
    effects = ws::FindInScene<ws::ParticleSystem>(*engine, *loaded);
  }
  /// Live particles of the scene's effects: a burst is a spawn too.
  int Particles() const {
    int n = 0;
    for (const ws::ParticleSystem* p : effects) n += p->particleCount();
    return n;
  }
  /// Plays `seconds`; returns the mean milliseconds of the frames' Step alone. The quiet frames
  /// are counted afresh: the warm-up before (first showings, first contacts) grows the engine's
  /// lists once.
  double Run(float seconds) {
    quietFrames = quietAllocations = 0;
    const int frames = static_cast<int>(seconds * 60);
    std::chrono::steady_clock::duration stepping{};
    for (int i = 0; i < frames; ++i) {
      const size_t count = engine->objectCount();
      const int particles = Particles();
      const uint64_t last = engine->objects().back()->GetInstanceID();
      uint64_t allocations = 0;
      const auto t0 = std::chrono::steady_clock::now();
      {
        ws::bench::AllocationScope allocs;
        engine->Step(kFrame);
        allocations = allocs.count();
      }
      stepping += std::chrono::steady_clock::now() - t0;
      if (engine->objectCount() == count && engine->objects().back()->GetInstanceID() == last && Particles() <= particles) {
        ++quietFrames;
        quietAllocations += allocations;
      }
      ws::BotHands hands(*engine, random, 0);
      if (engine->Get<ws::Input>().pendingEvents() == 0 && engine->time().time >= nextAct && strategy->Act(hands))
        nextAct = engine->time().time + kRest;
    }
    return std::chrono::duration<double, std::milli>(stepping).count() / frames;
  }
};

void BM_IceMixerFrameAfterThirtySeconds(benchmark::State& state) {
  Play play(ws::kIceMixerScene);
  play.Run(30);
  for (auto _ : state) play.Run(kFrame);
}
BENCHMARK(BM_IceMixerFrameAfterThirtySeconds)->Iterations(120);

void Report(const char* name, Play& play, double frameMs) {
  ws::bench::Figure(std::string("ice_") + name + "_frame_logic", frameMs, "ms", "<=", 0.1);
  ws::bench::Figure(std::string("ice_") + name + "_quiet_frame_allocations",
                    play.quietFrames ? static_cast<double>(play.quietAllocations) / static_cast<double>(play.quietFrames) : 0,
                    "allocs", "<=", 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (!ws::bench::LoadShippedContent()) return 1;
  // The mixer runs long enough for 30 s of throws and the measured frames after them.
  ws::IceMixerContent mixer = ws::MinigameContent<ws::IceMixerContent>();
  mixer.startSeconds = 60;
  ws::SetMinigameContent(mixer);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  {
    Play rolled(ws::kRolledIceCreamScene);
    rolled.Run(7);  // the slide, the look phase, the choice and the descent
    Report("rolled", rolled, rolled.Run(6));  // sweeping, stepping, scraping, catching
  }
  {
    Play mixing(ws::kIceMixerScene);
    mixing.Run(32);  // the slide, then 30 s of throws
    int inside = 0, flying = 0;
    for (ws::IceBall* ball : mixing.engine->FindObjectsOfType<ws::IceBall>())
      (ball->RB->velocity().sqrMagnitude() > 1 ? flying : inside) += 1;
    const double frameMs = mixing.Run(3);
    ws::bench::Figure("ice_mixer_balls_inside_after_30s", inside, "balls", ">=", 20);
    ws::bench::Figure("ice_mixer_throws_in_flight_after_30s", flying, "balls", ">=", 1);
    Report("mixer", mixing, frameMs);
  }
  {
    Play tapping(ws::kIceTappingScene);
    tapping.Run(2);
    Report("tapping", tapping, tapping.Run(5));  // a press in every burst, floating texts rising
  }
  benchmark::Shutdown();
  return 0;
}
