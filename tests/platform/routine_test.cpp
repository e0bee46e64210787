// Timed routines, named calls, time scale and the fixed step.
#include "support/engine_fixture.h"

namespace ws {
namespace {

// The coroutine bodies append to trace as they pass each wait, so a test can read from its length
// and order how far a routine has come.
class Worker : public Component {
 public:
  std::vector<std::string> trace;
  int frames = 0;
  bool flag = false;

  // The length of trace tells the stage: 1 while the half second runs, 2 while it waits for the
  // next frame, 3 when it is done.
  Routine Timed() {
    trace.push_back("begin");
    co_await WaitSeconds(0.5f);
    trace.push_back("after 0.5");
    co_await NextFrame();
    trace.push_back("next frame");
  }
  Routine CountFrames() {
    // This loop has no exit of its own, so the routine ends only when something outside stops it.
    for (;;) {
      ++frames;
      co_await NextFrame();
    }
  }
  Routine Realtime() {
    co_await WaitRealtime(0.25f);
    trace.push_back("real");
  }
  Routine Until() {
    // The lambda reads flag through this at each check, so the Worker must outlive the wait.
    co_await WaitUntil([this] { return flag; });
    trace.push_back("until");
  }
  Routine Child() {
    co_await WaitSeconds(0.1f);
    trace.push_back("child");
  }
  Routine Parent() {
    co_await Child();
    trace.push_back("parent");
  }
  Routine StopsItself() {
    trace.push_back("one");
    // The stop comes while this very routine is running. The body still goes on to its next wait,
    // and must not be resumed from there.
    StopAllRoutines();
    co_await NextFrame();
    trace.push_back("never");
  }
};

class FixedCounter : public Component {
 public:
  int fixed = 0;
  void FixedUpdate() override { ++fixed; }
};

class RoutineTest : public testing::EngineTest {
 protected:
  Worker* MakeWorker() {
    LoadScene("Main", [](Engine& e, Scene&) { e.CreateObject("W")->AddComponent<Worker>(); });
    return engine->Find("W")->GetComponent<Worker>();
  }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesOnScaledTime) {
  Worker* w = MakeWorker();
  w->StartRoutine(w->Timed());
  // No frame has been stepped yet, so "begin" can only have been written inside StartRoutine.
  EXPECT_EQ(w->trace, std::vector<std::string>{"begin"});
  StepSeconds(0.45f);
  EXPECT_EQ(w->trace.size(), 1u);
  int frames = 0;
  // The limit of 10 frames makes a wait that never ends fail the check below instead of hanging
  // the test.
  while (w->trace.size() < 2 && frames < 10) { StepFrames(1); ++frames; }
  EXPECT_EQ(frames, 3);  // 0.45 s + 3 frames of 1/60 s reaches 0.5 s
  EXPECT_EQ(w->trace, (std::vector<std::string>{"begin", "after 0.5"}));
  StepFrames(1);
  EXPECT_EQ(w->trace.back(), "next frame");
  EXPECT_EQ(engine->routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesTimedWaitsButNotFrameWaitsOrRealtime) {
  Worker* w = MakeWorker();
  w->StartRoutine(w->Timed());
  w->StartRoutine(w->CountFrames());
  w->StartRoutine(w->Realtime());
  // The scale is set to 0 after the routines have started, so waits already under way must heed it
  // too.
  Time::SetTimeScale(0);
  StepSeconds(2.0f);
  EXPECT_EQ(w->trace, (std::vector<std::string>{"begin", "real"}));
  // Two seconds at 60 frames a second are about 120 frames, so 100 leaves some slack.
  EXPECT_GT(w->frames, 100);
  Time::SetTimeScale(1);
  StepSeconds(0.6f);
  EXPECT_EQ(w->trace.back(), "next frame");
}

TEST_F(RoutineTest, RoutineEndsWithItsObjectAndWithDeactivation) {
  Worker* w = MakeWorker();
  w->StartRoutine(w->CountFrames());
  StepFrames(3);
  w->gameObject()->SetActive(false);
  // The count is taken after the deactivation, so the check below allows not even one more frame.
  int frames = w->frames;
  StepFrames(3);
  EXPECT_EQ(w->frames, frames);
  w->gameObject()->SetActive(true);
  // A fresh endless routine gives Destroy something to end. RunningCount then covers this one and
  // the one stopped by SetActive.
  w->StartRoutine(w->CountFrames());
  engine->Destroy(w->gameObject());
  StepFrames(2);
  EXPECT_EQ(engine->routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilChildRoutinesAndStoppingFromInside) {
  Worker* w = MakeWorker();
  w->StartRoutine(w->Until());
  w->StartRoutine(w->Parent());
  StepSeconds(0.2f);
  EXPECT_EQ(w->trace, (std::vector<std::string>{"child", "parent"}));
  w->flag = true;
  StepFrames(1);
  EXPECT_EQ(w->trace.back(), "until");
  w->StartRoutine(w->StopsItself());
  StepFrames(3);
  EXPECT_EQ(w->trace.back(), "one");
}

TEST_F(RoutineTest, InvokesRunOnScaledTimeAndCancelByName) {
  Worker* w = MakeWorker();
  int once = 0, repeated = 0;
  // The lambdas hold references to locals, so neither may run after the test body. The first has
  // fired by then and the second is cancelled.
  w->Invoke("Once", 0.5f, [&] { ++once; });
  w->InvokeRepeating("Tick", 0.1f, 0.2f, [&] { ++repeated; });
  EXPECT_TRUE(w->IsInvoking("Tick"));
  StepSeconds(1.0f);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 5);  // 0.1, 0.3, 0.5, 0.7, 0.9
  w->CancelInvoke("Tick");
  // Without the cancel this second would add five more ticks, at 1.1, 1.3, 1.5, 1.7 and 1.9.
  StepSeconds(1.0f);
  EXPECT_EQ(repeated, 5);
  EXPECT_FALSE(w->IsInvoking("Tick"));
}

TEST_F(RoutineTest, FixedStepRunsFiftyTimesASecondAndIsCapped) {
  LoadScene("Main", [](Engine& e, Scene&) { e.CreateObject("F")->AddComponent<FixedCounter>(); });
  auto* f = engine->Find("F")->GetComponent<FixedCounter>();
  StepSeconds(1.0f);
  // The last step may fall on either side of the full second, hence the tolerance of 1.
  EXPECT_NEAR(f->fixed, 50, 1);
  f->fixed = 0;
  engine->Step(5.0f);  // a stalled frame is cut to a third of a second
  EXPECT_LE(f->fixed, engine->time().maxFixedSteps);
  EXPECT_NEAR(engine->time().deltaTime, 1.0f / 3.0f, 1e-5);
}

TEST_F(RoutineTest, ClockFollowsSimulatedTime) {
  DateTime start = clock->Now();
  StepSeconds(90.0f);
  EXPECT_NEAR((clock->Now() - start).TotalSeconds(), 90.0, 0.05);
  // The two readings can be equal only because the clock stands still between steps.
  EXPECT_EQ(DateTime::Now(), clock->Now());
}

}  // namespace
}  // namespace ws
