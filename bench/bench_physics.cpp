// The physics step: 200 falling bodies and 50 trigger zones through the wrapper (transform
// sync, trigger pass and callbacks included) against a raw b2World of the same bodies, stepped
// side by side in this one program.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/base/log.h"
#include "platform/objects/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "support/bench_support.h"

namespace {

constexpr int kBodies = 200;
constexpr int kTriggers = 50;
// The first ten indices, which MakeLayout puts in the lowest row of zones.
constexpr int kMovingTriggers = 10;  // slid by their transforms every step
constexpr float kDt = 0.02f;
// At 0.02 seconds a step this is 8 simulated seconds.
constexpr int kSteps = 400;  // from the drop until most of the pile has settled

// Both scenes are built from one Layout, so they start from identical positions.
struct Layout {
  ws::Vector2 body[kBodies];
  bool circle[kBodies];
  ws::Vector2 zone[kTriggers];
};

Layout MakeLayout() {
  Layout l{};
  for (int i = 0; i < kBodies; ++i) {
    // Rows of 20, ten high. Body 21 is in column 1 and row 1, at (-13, 3.3), and is a box since
    // its index is odd. The spacing of 1.5 by 1.3 exceeds the largest body, 1 across, so none
    // overlap at the start.
    l.body[i] = {-14.5f + static_cast<float>(i % 20) * 1.5f, 2.0f + static_cast<float>(i / 20) * 1.3f};
    l.circle[i] = i % 2 == 0;
  }
  for (int i = 0; i < kTriggers; ++i)
    l.zone[i] = {-15.0f + static_cast<float>(i % 10) * 3.3f, 1.0f + static_cast<float>(i / 10) * 3.0f};
  return l;
}

// Worked out from the rest position and the step number alone, so no error builds up and both
// scenes get the same place. Zone 1 at step 0 is shifted by 2 * sin(1) = 1.68, from -11.7 to about
// -10.02; the index sets the phase, so the zones don't swing together.
ws::Vector2 ZoneAt(const Layout& l, int i, int step) {
  ws::Vector2 p = l.zone[i];
  if (i < kMovingTriggers) p.x += 2.0f * std::sin(static_cast<float>(step) * 0.05f + static_cast<float>(i));
  return p;
}

// Counts what the game would hear.
class ZoneProbe : public ws::Component {
 public:
  void OnTriggerEnter2D(ws::Collider2D&) override { ++calls; }
  void OnTriggerStay2D(ws::Collider2D&) override { ++calls; }
  void OnTriggerExit2D(ws::Collider2D&) override { ++calls; }
  // Shared by all the probes, so it must be set to zero before a round whose calls are to be
  // counted.
  static inline long calls = 0;
};

struct WrapperScene {
  ws::Engine engine;
  ws::Physics2D* physics = nullptr;
  std::vector<ws::Transform*> zones;
  explicit WrapperScene(const Layout& l) {
    physics = &engine.Get<ws::Physics2D>();
    auto wall = [&](ws::Vector2 at, ws::Vector2 size) {
      ws::GameObject* g = engine.CreateObject("Wall");
      g->transform()->SetPosition(at);
      g->AddComponent<ws::BoxCollider2D>()->SetSize(size);
    };
    // The floor's top is at y = 0 and the walls' inner faces are at x = -16 and 16, which encloses
    // the starting grid of bodies.
    wall({0, -0.5f}, {34, 1});
    wall({-16.5f, 10}, {1, 22});
    wall({16.5f, 10}, {1, 22});
    for (int i = 0; i < kBodies; ++i) {
      ws::GameObject* g = engine.CreateObject("Ball");
      g->transform()->SetPosition(l.body[i]);
      g->AddComponent<ws::Rigidbody2D>();
      if (l.circle[i])
        g->AddComponent<ws::CircleCollider2D>()->SetRadius(0.5f);
      else
        g->AddComponent<ws::BoxCollider2D>()->SetSize({0.9f, 0.9f});
    }
    for (int i = 0; i < kTriggers; ++i) {
      ws::GameObject* g = engine.CreateObject("Zone");
      g->transform()->SetPosition(l.zone[i]);
      auto* c = g->AddComponent<ws::BoxCollider2D>();
      c->SetSize({2, 2});
      c->SetIsTrigger(true);
      g->AddComponent<ZoneProbe>();
      // Pushed in index order, so entry i is zone i of the layout, as Move expects. The objects
      // stay the engine's.
      zones.push_back(g->transform());
    }
  }
  void Move(const Layout& l, int step) {
    for (int i = 0; i < kMovingTriggers; ++i) zones[static_cast<size_t>(i)]->SetPosition(ZoneAt(l, i, step));
  }
  // Calls the physics step directly instead of a whole engine frame, so the comparison with
  // b2World::Step leaves out the engine's other work.
  void Step() { physics->FixedStep(kDt); }
};

struct RawScene {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> zones;
  explicit RawScene(const Layout& l) {
    // Takes half sizes, as SetAsBox does: 17 by 0.5 here is the wrapper's 34 by 1 wall. The body
    // keeps Box2D's default static type. CreateFixture clones the shape, so a local one is enough.
    auto box = [&](b2Vec2 at, float hx, float hy, bool sensor) {
      b2BodyDef def;
      def.position = at;
      b2Body* b = world.CreateBody(&def);
      b2PolygonShape s;
      s.SetAsBox(hx, hy);
      b2FixtureDef fd;
      fd.shape = &s;
      fd.isSensor = sensor;
      b->CreateFixture(&fd);
      return b;
    };
    box({0, -0.5f}, 17, 0.5f, false);
    box({-16.5f, 10}, 0.5f, 11, false);
    box({16.5f, 10}, 0.5f, 11, false);
    for (int i = 0; i < kBodies; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = {l.body[i].x, l.body[i].y};
      def.angularDamping = 0.05f;
      b2Body* b = world.CreateBody(&def);
      b2CircleShape c;
      c.m_radius = 0.5f;
      b2PolygonShape p;
      p.SetAsBox(0.45f, 0.45f);
      b2FixtureDef fd;
      // Both shapes are prepared and one is used. The box's half side of 0.45 equals the wrapper's
      // 0.9 collider.
      fd.shape = l.circle[i] ? static_cast<b2Shape*>(&c) : &p;
      fd.density = 1;
      fd.friction = 0.4f;
      b->CreateFixture(&fd);
      b2MassData md;
      b->GetMassData(&md);
      // The inertia must be divided before the mass is overwritten. A 0.9 box weighs 0.81 at
      // density 1; scaling both by 1 / 0.81 makes it one kilogram and keeps its resistance to
      // turning in proportion.
      md.I /= md.mass;  // one kilogram each, as the wrapper gives them
      md.mass = 1;
      b->SetMassData(&md);
    }
    for (int i = 0; i < kTriggers; ++i) zones.push_back(box({l.zone[i].x, l.zone[i].y}, 1, 1, true));
  }
  void Move(const Layout& l, int step) {
    for (int i = 0; i < kMovingTriggers; ++i) {
      ws::Vector2 p = ZoneAt(l, i, step);
      // Places the body directly and gives it no velocity, like the position set in the wrapper
      // scene.
      zones[static_cast<size_t>(i)]->SetTransform({p.x, p.y}, 0);
    }
  }
  // 8 velocity and 3 position iterations; the amount of solver work depends on them, so a change
  // here shifts the ratio to the wrapper.
  void Step() { world.Step(kDt, 8, 3); }
};

using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_WrapperStep(benchmark::State& state) {
  ws::Log::SetEcho(false);
  Layout l = MakeLayout();
  auto scene = std::make_unique<WrapperScene>(l);
  int step = 0;
  for (auto _ : state) {
    // After 400 steps the scene is rebuilt with the clock paused, so the iterations keep covering
    // the same fall and settling instead of an ever longer rest.
    if (step == kSteps) {
      state.PauseTiming();
      // Destroys the old scene first; the assignment alone would build the new engine while the
      // old one still existed.
      scene.reset();
      scene = std::make_unique<WrapperScene>(l);
      step = 0;
      state.ResumeTiming();
    }
    scene->Move(l, step++);
    scene->Step();
  }
}
BENCHMARK(BM_WrapperStep);

void BM_RawStep(benchmark::State& state) {
  Layout l = MakeLayout();
  auto scene = std::make_unique<RawScene>(l);
  int step = 0;
  for (auto _ : state) {
    if (step == kSteps) {
      state.PauseTiming();
      scene = std::make_unique<RawScene>(l);
      step = 0;
      state.ResumeTiming();
    }
    // The move is inside the timed loop here and in the wrapper's benchmark, while main times the
    // steps alone.
    scene->Move(l, step++);
    scene->Step();
  }
}
BENCHMARK(BM_RawStep);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  // Headline figures: both scenes stepped in turn, step by step, over several drops; the
  // median drop is reported.
  ws::Log::SetEcho(false);
  const Layout layout = MakeLayout();
  constexpr int kRounds = 7;
  std::vector<double> ratios, wrapperMs, rawMs;
  long callsPerRound = 0;
  for (int round = 0; round < kRounds; ++round) {
    WrapperScene wrapper(layout);
    RawScene raw(layout);
    // Cleared per round, so the figure printed at the end is that of the last round.
    ZoneProbe::calls = 0;
    double w = 0, r = 0;
    for (int step = 0; step < kSteps; ++step) {
      wrapper.Move(layout, step);
      raw.Move(layout, step);
      auto t0 = Clock::now();
      // Three clock readings serve both spans: t1 ends the raw step and starts the wrapper's.
      // Stepping in turn exposes both to the same state of the machine.
      raw.Step();
      auto t1 = Clock::now();
      wrapper.Step();
      auto t2 = Clock::now();
      r += Seconds(t1 - t0);
      w += Seconds(t2 - t1);
    }
    callsPerRound = ZoneProbe::calls;
    ratios.push_back(w / r);
    wrapperMs.push_back(w * 1000.0 / kSteps);
    rawMs.push_back(r * 1000.0 / kSteps);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // With 7 rounds this is index 3, the true middle. The list must not be empty.
    return v[v.size() / 2];
  };
  std::printf("trigger callbacks per step: %.1f; raw b2World::Step: %.4f ms\n",
              static_cast<double>(callsPerRound) / kSteps, median(rawMs));
  ws::bench::Figure("physics_step_vs_raw_box2d", median(ratios), "x", "<=", 1.15);
  ws::bench::Figure("physics_step_200_bodies_50_triggers", median(wrapperMs), "ms", "<=", 0.5);
  return 0;
}
