// Behaviour trees: 200 agents ticking the same small tree through the runtime, beside a
// hand-written state machine doing the same work.
//
// The work: wander for 1-3 s, rest for 0.5 s, again and again, burning energy; an agent whose
// energy falls below 30 drops what it does and eats until it is full (a lower-priority abort).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/base/log.h"
#include "platform/bt/behavior_tree.h"
#include "platform/bt/bt_composites.h"
#include "platform/objects/engine.h"
#include "support/bench_support.h"

namespace {

// Gives the same agents a tree in one engine and a state machine in another, and compares the cost
// of a frame. Each agent is a Needs component holding the state, plus one component that reads and
// changes it. The rates, thresholds, starting energies and durations are written out for both
// sides, so a change to one belongs in the other. The printed figures come from main's own Measure
// runs, not from the registered benchmarks.
constexpr int kAgents = 200;
constexpr float kDt = 1.0f / 60.0f;

class Needs : public ws::Component {
 public:
  float energy = 100;
  float walked = 0;
  int meals = 0;
};

class IsHungry : public ws::Conditional {
 public:
  Needs* needs = nullptr;

 protected:
  ws::TaskStatus OnUpdate() override { return needs->energy < 30 ? ws::TaskStatus::Success : ws::TaskStatus::Failure; }
};

class Eat : public ws::Action {
 public:
  Needs* needs = nullptr;

 protected:
  ws::TaskStatus OnUpdate() override {
    // From just under 30 to 100 at 40 a second takes about 1.75 s, or 105 frames of kDt. The meal
    // is counted only on the tick that reaches 100, so an unfinished one adds nothing.
    needs->energy += 40 * ws::Time::deltaTime();
    if (needs->energy < 100) return ws::TaskStatus::Running;
    ++needs->meals;
    return ws::TaskStatus::Success;
  }
};

class Wander : public ws::Action {
 public:
  Needs* needs = nullptr;
  float duration = 1;

 protected:
  // Reloads the countdown at each start: a finished wander leaves left_ at or below zero, and
  // without this the next would end on its first tick.
  void OnStart() override { left_ = duration; }
  ws::TaskStatus OnUpdate() override {
    float dt = ws::Time::deltaTime();
    left_ -= dt;
    needs->energy -= 10 * dt;
    needs->walked += dt;
    return left_ > 0 ? ws::TaskStatus::Running : ws::TaskStatus::Success;
  }

 private:
  float left_ = 0;
};

class Rest : public ws::Action {
 public:
  Needs* needs = nullptr;

 protected:
  void OnStart() override { left_ = 0.5f; }
  ws::TaskStatus OnUpdate() override {
    float dt = ws::Time::deltaTime();
    left_ -= dt;
    needs->energy -= 2 * dt;
    return left_ > 0 ? ws::TaskStatus::Running : ws::TaskStatus::Success;
  }

 private:
  float left_ = 0;
};

void BuildTree(ws::GameObject& g, int i) {
  auto* needs = g.AddComponent<Needs>();
  // Energies run from 40 to 99 and repeat after 60 agents, so the agents do not all turn hungry in
  // the same frame.
  needs->energy = 40.f + static_cast<float>(i % 60);
  auto* bt = g.AddComponent<ws::BehaviorTree>();
  bt->restartWhenComplete = true;
  auto* root = bt->SetRoot<ws::Selector>();
  // Stands before the day branch because a selector tries its children in order. The abort lets
  // hunger interrupt the day, but does not end the meal once energy is back above 30, so Eat goes
  // on to 100.
  auto* hungry = root->Add<ws::Sequence>(ws::AbortType::LowerPriority);
  hungry->Add<IsHungry>()->needs = needs;
  hungry->Add<Eat>()->needs = needs;
  auto* day = root->Add<ws::Sequence>();
  auto* wander = day->Add<Wander>();
  wander->needs = needs;
  wander->duration = 1.f + static_cast<float>(i % 3);
  day->Add<Rest>()->needs = needs;
}

// The same behaviour written out by hand.
class StateMachine : public ws::Component {
 public:
  enum class State { Start, Wander, Rest, Eat };
  Needs* needs = nullptr;
  float duration = 1;
  void Update() override {
    float dt = ws::Time::deltaTime();
    // Plays the part of the tree's abort: checked before the switch, it cuts off a wander or a
    // rest and drops the time left. After the meal, Start loads a full duration again.
    if (state_ != State::Eat && needs->energy < 30) state_ = State::Eat;
    switch (state_) {
      case State::Start:
        state_ = State::Wander;
        left_ = duration;
        [[fallthrough]];
      case State::Wander:
        left_ -= dt;
        needs->energy -= 10 * dt;
        needs->walked += dt;
        if (left_ > 0) break;
        state_ = State::Rest;
        left_ = 0.5f;
        // The frame that ends a wander also takes the first step of the rest, so it burns energy
        // at both rates.
        [[fallthrough]];
      case State::Rest:
        left_ -= dt;
        needs->energy -= 2 * dt;
        if (left_ <= 0) state_ = State::Start;
        break;
      case State::Eat:
        needs->energy += 40 * dt;
        if (needs->energy >= 100) {
          ++needs->meals;
          state_ = State::Start;
        }
        break;
    }
  }

 private:
  State state_ = State::Start;
  float left_ = 0;
};

void BuildStateMachine(ws::GameObject& g, int i) {
  auto* needs = g.AddComponent<Needs>();
  needs->energy = 40.f + static_cast<float>(i % 60);
  auto* sm = g.AddComponent<StateMachine>();
  sm->needs = needs;
  sm->duration = 1.f + static_cast<float>(i % 3);
}

template <class Build>
void LoadAgents(ws::Engine& e, Build build) {
  e.RegisterScene("Agents", [build](ws::Engine& en, ws::Scene&) {
    for (int i = 0; i < kAgents; ++i) build(*en.CreateObject("Customer"), i);
  });
  e.LoadScene("Agents");
  // Ten frames pass before Measure starts its clock and allocation count, which keeps loading and
  // first-frame work out of both.
  e.StepFrames(10);
}

struct Run {
  double frameNs;
  int meals;
  uint64_t allocations;
};

template <class Build>
Run Measure(Build build) {
  ws::Engine e;
  LoadAgents(e, build);
  constexpr int kFrames = 6000;
  ws::bench::AllocationScope allocs;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) e.Step(kDt);
  auto t1 = std::chrono::steady_clock::now();
  // The allocations are read here, before FindObjectsOfType below can add its own to the count.
  Run r{std::chrono::duration<double, std::nano>(t1 - t0).count() / kFrames, 0, allocs.count()};
  for (Needs* n : e.FindObjectsOfType<Needs>()) r.meals += n->meals;
  return r;
}

void BM_TreeFrame(benchmark::State& state) {
  ws::Engine e;
  LoadAgents(e, BuildTree);
  for (auto _ : state) e.Step(kDt);
}
BENCHMARK(BM_TreeFrame);

void BM_StateMachineFrame(benchmark::State& state) {
  ws::Engine e;
  LoadAgents(e, BuildStateMachine);
  for (auto _ : state) e.Step(kDt);
}
BENCHMARK(BM_StateMachineFrame);

}  // namespace

int main(int argc, char** argv) {
  ws::Log::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  // Alternate the two over five rounds and take the median of the rounds' ratios, so a noisy
  // neighbour on the machine does not decide the ratio.
  constexpr int kRounds = 5;
  std::vector<Run> trees, machines;
  std::vector<double> ratios;
  for (int round = 0; round < kRounds; ++round) {
    trees.push_back(Measure(BuildTree));
    machines.push_back(Measure(BuildStateMachine));
    ratios.push_back(trees.back().frameNs / machines.back().frameNs);
  }
  auto byTime = [](const Run& a, const Run& b) { return a.frameNs < b.frameNs; };
  std::sort(trees.begin(), trees.end(), byTime);
  std::sort(machines.begin(), machines.end(), byTime);
  std::sort(ratios.begin(), ratios.end());
  // Index 2 of five sorted runs is the median. The median ratio is picked separately, so it may
  // differ from the quotient of the two printed times.
  const Run& tree = trees[kRounds / 2];
  const Run& machine = machines[kRounds / 2];
  std::printf("bt_200_agents: tree %.1f us a frame (%.0f ns an agent), state machine %.1f us a frame; meals %d vs %d\n",
              tree.frameNs / 1000, tree.frameNs / kAgents, machine.frameNs / 1000, tree.meals, machine.meals);
  ws::bench::Figure("bt_tree_vs_state_machine", ratios[kRounds / 2], "x", "<=", 2.5);
  // The 6000 repeats kFrames in Measure and must change with it.
  ws::bench::Figure("bt_steady_frame_allocations", static_cast<double>(tree.allocations) / 6000.0, "allocs", "<=", 0);
  benchmark::Shutdown();
  return 0;
}
