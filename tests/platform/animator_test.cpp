// Animator: parameters, triggers consumed by transitions, timed clips with done calls.
#include <memory>
#include <string>
#include <vector>

#include "platform/media/animator.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Builds small controllers in code, hands each to an Animator on a fresh "Claw" object, then steps
// the engine and reads back the current state, the parameters or a child's position. A test sets
// parameters between frames, and the next frame tests the transitions, so a check that follows
// StepFrames sees the outcome and one that precedes it sees the request still waiting. Clip time
// also advances by frame, which is why the frame counts are worked out against clip lengths.
// States go into the controller before the Animator gets it, because the first state added is the
// one it starts in.
constexpr float kTick = 0.1f;  // ten animation ticks a second keep the arithmetic plain

class AnimatorTest : public testing::EngineTest {
 protected:
  // SetController enters the first state at once, without a frame: the tests read
  // currentStateName() straight after this call.
  Animator* MakeAnimator(std::shared_ptr<AnimatorController> c) {
    GameObject* g = engine->CreateObject("Claw");
    auto* a = g->AddComponent<Animator>();
    a->SetController(std::move(c));
    return a;
  }
};

TEST_F(AnimatorTest, HelloWorldATriggerPlaysItsClipOnceAndTheClipCallsBackWhenDone) {
  int done = 0;
  auto open = std::make_shared<AnimationClip>(AnimationClip{"Open", 0.5f});
  open->OnDone([&](Animator&) { ++done; });
  auto controller = std::make_shared<AnimatorController>();
  // No transition is written out here: AddTriggeredClip makes a state named after the clip,
  // "Open", entered on the trigger "ClawOpen" and left for "Idle" when the clip ends.
  controller->AddState("Idle").AddTriggeredClip("ClawOpen", open);
  Animator* a = MakeAnimator(controller);
  EXPECT_EQ(a->currentStateName(), "Idle");

  a->SetTrigger("ClawOpen");
  a->SetTrigger(Animator::StringToHash("ClawOpen"));  // twice before a tick is still once
  EXPECT_TRUE(a->IsTriggerSet("ClawOpen"));
  StepFrames(1, kTick);
  EXPECT_EQ(a->currentStateName(), "Open");
  EXPECT_FALSE(a->IsTriggerSet("ClawOpen"));  // consumed by the transition

  // The frame that took the transition left the clip at time 0, so these four ticks reach 0.4 s
  // and the done call is not due until the fifth.
  StepFrames(4, kTick);
  EXPECT_EQ(done, 0);
  StepFrames(1, kTick);  // 0.5 s into the clip
  EXPECT_EQ(done, 1);
  EXPECT_EQ(a->currentStateName(), "Idle");
  // Two more seconds show that the clip does not run again: the second SetTrigger was not queued
  // behind the first.
  StepFrames(20, kTick);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerNoTransitionTakesWaitsUntilOneDoes) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Closed").AddState("Open").AddState("Shut");
  controller->AddTransition({.from = "Closed", .to = "Open", .conditions = {{"OpenMixer"}}});
  controller->AddTransition({.from = "Open", .to = "Shut", .conditions = {{"CloseMixer"}}});
  Animator* a = MakeAnimator(controller);

  a->SetTrigger("CloseMixer");  // nothing leaves Closed on it
  StepFrames(3, kTick);
  EXPECT_EQ(a->currentStateName(), "Closed");
  EXPECT_TRUE(a->IsTriggerSet("CloseMixer"));

  a->SetTrigger("OpenMixer");
  // One transition per tick: "CloseMixer" is already set when "Open" is entered, yet the move on
  // to "Shut" comes with the next frame.
  StepFrames(1, kTick);
  EXPECT_EQ(a->currentStateName(), "Open");
  StepFrames(1, kTick);  // the waiting trigger is taken as soon as a transition tests it
  EXPECT_EQ(a->currentStateName(), "Shut");
  EXPECT_FALSE(a->IsTriggerSet("CloseMixer"));
  a->ResetTrigger("OpenMixer");
  EXPECT_FALSE(a->IsTriggerSet("OpenMixer"));
}

TEST_F(AnimatorTest, FloatsAndBoolsReadBackAndDriveTransitionsByNameOrId) {
  auto controller = std::make_shared<AnimatorController>();
  // Only "ClawMove" is declared. "Speed", used by a condition below, first gets a value through
  // SetFloat.
  controller->AddParameter("ClawMove", AnimatorParameterType::Bool);
  controller->AddState("Still").AddState("Moving").AddState("Running");
  controller->AddTransition({.from = "Still", .to = "Moving", .conditions = {{"ClawMove"}}});
  controller->AddTransition({.from = "Moving", .to = "Still", .conditions = {{"ClawMove", AnimatorCondition::Mode::IfNot}}});
  controller->AddTransition(
      {.from = "Moving", .to = "Running", .conditions = {{"Speed", AnimatorCondition::Mode::Greater, 5}}});
  Animator* a = MakeAnimator(controller);
  const int clawMove = Animator::StringToHash("ClawMove");

  a->SetFloat("Horizontal", 0.6f);  // not declared by the controller: kept anyway
  a->SetFloat(Animator::StringToHash("Vertical"), 0.8f);
  EXPECT_FLOAT_EQ(a->GetFloat(Animator::StringToHash("Horizontal")), 0.6f);
  EXPECT_FLOAT_EQ(a->GetFloat("Vertical"), 0.8f);
  EXPECT_FLOAT_EQ(a->GetFloat("Unknown"), 0.0f);

  // Set by id and read back by name: both reach the same parameter.
  a->SetBool(clawMove, true);
  StepFrames(1, kTick);
  EXPECT_TRUE(a->GetBool("ClawMove"));
  EXPECT_EQ(a->currentStateName(), "Moving");
  StepFrames(2, kTick);
  EXPECT_EQ(a->currentStateName(), "Moving");  // a bool is not consumed, and holds the state
  a->SetFloat("Speed", 25);
  StepFrames(1, kTick);
  EXPECT_EQ(a->currentStateName(), "Running");

  // Play jumps straight to "Moving", which no transition from "Running" leads to. Both parameters
  // change before the next frame, since with "Speed" still at 25 the exit to "Running" would hold
  // as well as the one to "Still".
  a->Play("Moving");
  a->SetBool("ClawMove", false);
  a->SetFloat("Speed", 0);
  StepFrames(1, kTick);
  EXPECT_EQ(a->currentStateName(), "Still");
}

TEST_F(AnimatorTest, AClipMovesAChildAlongItsKeysAndADisabledAnimatorStands) {
  auto roll = std::make_shared<AnimationClip>(AnimationClip{"RollIce", 1.0f});
  // The track names its target, "Ice", and takes y from 0 to -4 in one second. The child is
  // created only after the controller is set, so the name has to be found later than that.
  roll->tracks.push_back({"Ice", AnimationTrack::Property::LocalPosition, {{0, {0, 0, 0}}, {1, {0, -4, 0}}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Idle").AddTriggeredClip("RollIce", roll);
  Animator* a = MakeAnimator(controller);
  Transform* ice = engine->CreateObject("Ice", a->transform())->transform();
  // A start height of 1 differs from the first key's 0, so the check after the first frame can
  // only pass if the key was applied.
  ice->SetLocalPosition({0, 1, 0});

  a->SetTrigger("RollIce");
  StepFrames(1, kTick);  // entered: the clip's first key is applied
  EXPECT_EQ(ice->localPosition(), (Vector3{0, 0, 0}));
  // Five ticks are 0.5 s, half way between the keys: -4 * 0.5 = -2.
  StepFrames(5, kTick);
  EXPECT_NEAR(ice->localPosition().y, -2.0f, 1e-4f);
  a->SetEnabled(false);
  // Had the clip kept time while disabled, 0.8 s would put the ice at -3.2.
  StepFrames(3, kTick);
  EXPECT_NEAR(ice->localPosition().y, -2.0f, 1e-4f);
  a->SetEnabled(true);
  // The clip reaches 1.0 s and its last key is applied in the same frame that returns the state to
  // "Idle".
  StepFrames(5, kTick);
  EXPECT_NEAR(ice->localPosition().y, -4.0f, 1e-4f);
  EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, SwappingTheControllerRestartsWithItsStatesAndDefaults) {
  auto margherita = std::make_shared<AnimatorController>();
  margherita->name = "Margherita";
  margherita->AddParameter("Open", AnimatorParameterType::Bool, 1).AddState("ShowMargherita");
  auto diavola = std::make_shared<AnimatorController>();
  diavola->name = "Diavola";
  // Both controllers declare "Open" with opposite defaults, so a value carried over from the first
  // would show.
  diavola->AddParameter("Open", AnimatorParameterType::Bool, 0).AddState("ShowDiavola");
  Animator* a = MakeAnimator(margherita);
  EXPECT_TRUE(a->GetBool("Open"));
  a->SetFloat("Leftover", 3);

  // The swap acts at once, with no frame between: "Open" takes the new default and the undeclared
  // "Leftover" is dropped, so it reads 0 again.
  a->SetController(diavola);
  EXPECT_EQ(a->controller()->name, "Diavola");
  EXPECT_EQ(a->currentStateName(), "ShowDiavola");
  EXPECT_FALSE(a->GetBool("Open"));
  EXPECT_FLOAT_EQ(a->GetFloat("Leftover"), 0.0f);
}

TEST_F(AnimatorTest, ALoopingClipCallsItsEventEveryLap) {
  int laps = 0;
  auto shake = std::make_shared<AnimationClip>(AnimationClip{"Shake", 0.3f, true});
  // 0.15 s lies between two ticks, so the event has to fire when the clip passes its time, not
  // when it lands on it. A fourth call would be due at 1.05 s, beyond the ten ticks.
  shake->events.push_back({0.15f, [&](Animator&) { ++laps; }});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Shake", shake);
  MakeAnimator(controller);
  StepFrames(10, kTick);  // 1 s: laps at 0.15, 0.45, 0.75
  EXPECT_EQ(laps, 3);
}

}  // namespace
}  // namespace ws
