// The behaviour-tree runtime: hooks, composites, decorators, conditional aborts, restarts.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bt/behavior_tree.h"
#include "platform/bt/bt_composites.h"
#include "platform/bt/bt_decorators.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

using S = TaskStatus;
// Ticks small behaviour trees built from scripted tasks and compares the order in which hooks ran
// with the order expected. The tasks append to this one global log, so its sequence shows which
// branch started, ticked, was interrupted or ended. Some tests call Tick() by hand to look between
// ticks, while others step engine frames to check that the component ticks itself. The log is
// emptied when a fixture is built, and within a test wherever only the events that follow matter.
std::vector<std::string> g_events;

// Reports the statuses of `script` one per tick (the last one repeats) and notes its hooks.
class Scripted : public Action {
 public:
  Scripted(std::string taskName, std::vector<S> statuses) : name(std::move(taskName)), script(std::move(statuses)) {}
  std::string name;
  std::vector<S> script;
  size_t next = 0;

 protected:
  // Rewinding here makes a restarted or repeated task replay its script from the first status.
  void OnStart() override {
    next = 0;
    g_events.push_back(name + ".start");
  }
  S OnUpdate() override {
    g_events.push_back(name + ".tick");
    // The index stops at the last entry: with {Running, Success} a third tick would read entry 1
    // again. The script needs at least one status, because size() - 1 wraps round for an empty
    // one.
    S s = script[std::min(next, script.size() - 1)];
    ++next;
    return s;
  }
  void OnEnd() override { g_events.push_back(name + ".end"); }
};

// Finishes each run in one tick, with the next result of `results` (the last one repeats).
class PerRun : public Action {
 public:
  explicit PerRun(std::vector<S> perRun) : results(std::move(perRun)) {}
  std::vector<S> results;
  size_t runs = 0;

 protected:
  // Counted before the update of the same run, so runs - 1 is the zero-based index of the current
  // run. Unlike Scripted, nothing is rewound: the count carries on from run to run, which lets a
  // repeated child give a different result each time.
  void OnStart() override { ++runs; }
  S OnUpdate() override { return results[std::min(runs - 1, results.size() - 1)]; }
  void OnEnd() override { g_events.push_back("child.end"); }
};

// Only a start hook: must succeed on its first tick.
class StartOnly : public Action {
 protected:
  // OnUpdate is left to the base class, whose result must finish the task in the tick that started
  // it.
  void OnStart() override { g_events.push_back("StartOnly.start"); }
  void OnEnd() override { g_events.push_back("StartOnly.end"); }
};

class Flag : public Conditional {
 public:
  // Holds the address, not the value, so a test can flip its variable between ticks and the next
  // check sees it. The variable has to outlive the tree's last tick.
  explicit Flag(const bool* v) : value(v) {}
  const bool* value;

 protected:
  S OnUpdate() override { return *value ? S::Success : S::Failure; }
};

// A flag that notes each time it is checked.
class Check : public Conditional {
 public:
  Check(std::string checkName, const bool* v) : name(std::move(checkName)), value(v) {}
  std::string name;
  const bool* value;

 protected:
  S OnUpdate() override {
    // Logged before the result is known, so re-checks that change nothing show up too.
    g_events.push_back(name + ".check");
    return *value ? S::Success : S::Failure;
  }
};

class Thrower : public Action {
 protected:
  S OnUpdate() override { throw std::runtime_error("boom"); }
};

class BehaviorTreeTest : public testing::EngineTest {
 protected:
  // The log is global and outlives a test, so events of an earlier test in the same process would
  // otherwise lead the list.
  BehaviorTreeTest() { g_events.clear(); }
  BehaviorTree* NewTree() {
    // Each call makes a new object, so one test can own several trees. The name turns up in the
    // error text that the throwing test matches.
    GameObject* g = engine->CreateObject("Customer");
    return g->AddComponent<BehaviorTree>();
  }
};

struct CompositeCase {
  const char* label;
  bool selector;
  std::vector<S> children;  // each child's one-tick result
  S expected;
  // Children that left Inactive, which tells a composite that stopped early from one that ran on
  // to the same result.
  size_t childrenRun;
};

TEST_F(BehaviorTreeTest, SequenceAndSelectorResultsAndWhichChildrenRun) {
  const std::vector<CompositeCase> cases = {
      {"sequence all succeed", false, {S::Success, S::Success}, S::Success, 2},
      {"sequence stops at first failure", false, {S::Success, S::Failure, S::Success}, S::Failure, 2},
      {"sequence fails at once", false, {S::Failure, S::Success}, S::Failure, 1},
      {"selector stops at first success", true, {S::Failure, S::Success, S::Failure}, S::Success, 2},
      {"selector all fail", true, {S::Failure, S::Failure}, S::Failure, 2},
      {"selector first succeeds", true, {S::Success, S::Failure}, S::Success, 1},
      {"empty sequence", false, {}, S::Success, 0},
      {"empty selector", true, {}, S::Success, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    g_events.clear();
    BehaviorTree* bt = NewTree();
    // The cast gives both arms of the conditional a common type: Selector* and Sequence* do not
    // convert to each other, but Sequence* converts to ParentTask*.
    ParentTask* root = c.selector ? static_cast<ParentTask*>(bt->SetRoot<Selector>()) : bt->SetRoot<Sequence>();
    for (size_t i = 0; i < c.children.size(); ++i) root->Add<Scripted>("c" + std::to_string(i), std::vector<S>{c.children[i]});
    // A single tick settles every case, because a composite moves on to its next child in the same
    // tick when one finishes. With no children both kinds succeed, even the selector, which fails
    // when all the children it has fail.
    bt->Tick();
    EXPECT_EQ(bt->status(), c.expected);
    size_t ran = 0;
    // A finished child keeps its status, while one that was never reached stays Inactive. The
    // comparison adds 0 or 1.
    for (size_t i = 0; i < root->childCount(); ++i) ran += root->child(i)->status() != S::Inactive;
    EXPECT_EQ(ran, c.childrenRun);
  }
}

TEST_F(BehaviorTreeTest, HooksRunStartOnceTickEachFrameEndWhenFinished) {
  BehaviorTree* bt = NewTree();
  auto* seq = bt->SetRoot<Sequence>();
  seq->Add<Scripted>("walk", std::vector<S>{S::Running, S::Running, S::Success});
  seq->Add<StartOnly>();
  StepFrames(2);  // one tick per frame, from the first frame on
  EXPECT_EQ(bt->status(), S::Running);
  // The third frame finishes "walk" and also starts and ends StartOnly, so the whole tree is done
  // in three ticks.
  StepFrames(1);
  EXPECT_EQ(bt->status(), S::Success);
  EXPECT_EQ(g_events, (std::vector<std::string>{"walk.start", "walk.tick", "walk.tick", "walk.tick", "walk.end",
                                                "StartOnly.start", "StartOnly.end"}));
  StepFrames(3);  // a finished tree that does not restart stays finished
  EXPECT_EQ(bt->tickCount(), 3u);
  EXPECT_EQ(g_events.size(), 7u);
}

TEST_F(BehaviorTreeTest, LowerPriorityAbortInterruptsRunningBranchAndRunsItsEndHooks) {
  bool trainLeaving = false;
  BehaviorTree* bt = NewTree();
  auto* root = bt->SetRoot<Selector>();
  // LowerPriority keeps this sequence's conditional watched while a later sibling runs. The order
  // of the children is the priority, so "hurry" has to be added before "stroll".
  auto* hurry = root->Add<Sequence>(AbortType::LowerPriority);
  hurry->Add<Flag>(&trainLeaving);
  hurry->Add<Scripted>("runToTrain", std::vector<S>{S::Running});
  auto* stroll = root->Add<Sequence>();
  stroll->Add<Scripted>("stroll", std::vector<S>{S::Running});

  // On the first tick the flag fails "hurry" before its action is reached, and the selector falls
  // through to "stroll", which then stays running.
  for (int i = 0; i < 3; ++i) bt->Tick();
  EXPECT_EQ(g_events, (std::vector<std::string>{"stroll.start", "stroll.tick", "stroll.tick", "stroll.tick"}));
  g_events.clear();

  trainLeaving = true;
  // The flag's result turned from Failure to Success, so the running branch is ended before the
  // new one starts, and "stroll" gets no further tick.
  bt->Tick();
  EXPECT_EQ(g_events, (std::vector<std::string>{"stroll.end", "runToTrain.start", "runToTrain.tick"}));
  // An interrupted branch goes back to Inactive and does not count as failed.
  EXPECT_EQ(stroll->status(), S::Inactive);
  EXPECT_EQ(hurry->status(), S::Running);
  g_events.clear();

  // The branch that took over is not re-checked against itself.
  bt->Tick();
  EXPECT_EQ(g_events, (std::vector<std::string>{"runToTrain.tick"}));
}

TEST_F(BehaviorTreeTest, SelfAbortEndsTheCompositeWhenItsConditionTurns) {
  bool wishOpen = true;
  BehaviorTree* bt = NewTree();
  auto* root = bt->SetRoot<Sequence>(AbortType::Self);
  root->Add<Flag>(&wishOpen);
  root->Add<Scripted>("wait", std::vector<S>{S::Running});
  bt->Tick();
  bt->Tick();
  // Self watches the sequence's own conditional while a later child runs. On the third tick it
  // turns to Failure, so "wait" gets its end hook without a third tick and the sequence fails.
  wishOpen = false;
  bt->Tick();
  EXPECT_EQ(bt->status(), S::Failure);
  EXPECT_EQ(g_events, (std::vector<std::string>{"wait.start", "wait.tick", "wait.tick", "wait.end"}));
}

TEST_F(BehaviorTreeTest, UnchangedConditionDoesNotInterrupt) {
  bool trainLeaving = false;
  BehaviorTree* bt = NewTree();
  auto* root = bt->SetRoot<Selector>();
  auto* hurry = root->Add<Sequence>(AbortType::LowerPriority);
  hurry->Add<Flag>(&trainLeaving);
  hurry->Add<Scripted>("runToTrain", std::vector<S>{S::Running});
  root->Add<Scripted>("stroll", std::vector<S>{S::Running, S::Running, S::Running, S::Success});
  // The flag is false at each re-check, as it was when the selector first passed it. An abort
  // needs a changed result, so "stroll" gets all four ticks of its script and ends once, by
  // itself.
  for (int i = 0; i < 4; ++i) bt->Tick();
  EXPECT_EQ(bt->status(), S::Success);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "stroll.end"), 1);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "runToTrain.start"), 0);
}

// A running branch under two watching composites: the outer one's conditionals are re-run
// first, an outer abort wins without re-running the inner ones, and a branch interrupted from
// outside starts again from its first child.
class NestedWatchTest : public BehaviorTreeTest {
 protected:
  // Leaves the tree two ticks in, with "browse" running: the first tick falls through "train" and
  // passes "wish", the second re-checks both. Each test takes over from there.
  NestedWatchTest() {
    bt = NewTree();
    auto* root = bt->SetRoot<Selector>();
    auto* hurry = root->Add<Sequence>(AbortType::LowerPriority);
    hurry->Add<Check>("train", &trainLeaving);
    hurry->Add<Scripted>("runToTrain", std::vector<S>{S::Running});
    browse = root->Add<Sequence>(AbortType::Self);
    browse->Add<Check>("wish", &wishOpen);
    browse->Add<Scripted>("browse", std::vector<S>{S::Running, S::Running, S::Running, S::Success});
    bt->Tick();
    bt->Tick();
  }
  // These initialisers run before the constructor body, so both flags already hold their values
  // when the constructor ticks the tree.
  bool trainLeaving = false;
  bool wishOpen = true;
  BehaviorTree* bt = nullptr;
  Sequence* browse = nullptr;
};

TEST_F(NestedWatchTest, OuterConditionalsRunFirstAndAnOuterAbortWins) {
  EXPECT_EQ(g_events, (std::vector<std::string>{"train.check", "wish.check", "browse.start", "browse.tick",
                                                "train.check", "wish.check", "browse.tick"}));
  g_events.clear();
  trainLeaving = true;
  wishOpen = false;
  // Both conditions have changed, but "wish.check" is missing from the log: the outer abort drops
  // the branch before its own conditional is re-run.
  bt->Tick();
  EXPECT_EQ(g_events, (std::vector<std::string>{"train.check", "browse.end", "runToTrain.start", "runToTrain.tick"}));
  EXPECT_EQ(browse->status(), S::Inactive);
}

TEST_F(NestedWatchTest, BranchInterruptedFromOutsideStartsAgain) {
  g_events.clear();
  // The end hook runs for the interrupted leaf. "wish.check" then appears once, as the first child
  // of the new start, and not a second time as a watched condition.
  browse->Interrupt();
  bt->Tick();
  EXPECT_EQ(g_events, (std::vector<std::string>{"browse.end", "train.check", "wish.check", "browse.start",
                                                "browse.tick"}));
}

TEST_F(NestedWatchTest, FinishingTaskEndsEveryParentThatFinishesWithIt) {
  // The third tick for "browse" after two in the constructor. Its script succeeds on the fourth.
  bt->Tick();
  EXPECT_EQ(bt->status(), S::Running);
  bt->Tick();  // browse succeeds, so its sequence does, so the selector does
  EXPECT_EQ(bt->status(), S::Success);
  EXPECT_EQ(browse->status(), S::Success);
  EXPECT_EQ(g_events.back(), "browse.end");
  g_events.clear();
  bt->Tick();  // a finished tree that does not restart stays finished
  EXPECT_TRUE(g_events.empty());
}

TEST_F(BehaviorTreeTest, RepeatingTreeStartsAgainOnTheTickAfterItFinished) {
  BehaviorTree* bt = NewTree();
  bt->restartWhenComplete = true;
  auto* seq = bt->SetRoot<Sequence>();
  seq->Add<Scripted>("visit", std::vector<S>{S::Running, S::Success});
  // Each run takes two ticks, Running and then Success, so runs start on ticks 1, 3 and 5 and end
  // on 2, 4 and 6.
  for (int i = 0; i < 6; ++i) bt->Tick();
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "visit.start"), 3);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "visit.end"), 3);
}

struct DecoratorCase {
  const char* label;
  // Sets the decorator as the tree's root and returns it, so that the loop can hang the child
  // under it whatever its type.
  std::function<Decorator*(BehaviorTree&)> make;
  std::vector<S> child;
  int ticks;
  S expected;
  // Completed runs, counted by end hooks: a child that is still running counts as 0.
  int childRuns;
};

TEST_F(BehaviorTreeTest, DecoratorsRepeatInvertAndReplaceResults) {
  const std::vector<DecoratorCase> cases = {
      {"repeater three times", [](BehaviorTree& t) { return t.SetRoot<Repeater>(3); }, {S::Success}, 3, S::Success, 3},
      {"repeater not yet done", [](BehaviorTree& t) { return t.SetRoot<Repeater>(3); }, {S::Success}, 2, S::Running, 2},
      {"repeater forever", [](BehaviorTree& t) { return t.SetRoot<Repeater>(Repeater::kForever); }, {S::Failure}, 10,
       S::Running, 10},
      {"repeater ends on failure",
       [](BehaviorTree& t) {
         // The second run fails, which ends the repeater on tick 2 with three of its five runs
         // unused. The third tick finds a finished tree and runs nothing.
         auto* r = t.SetRoot<Repeater>(5);
         r->endOnFailure = true;
         return r;
       },
       {S::Success, S::Failure}, 3, S::Failure, 2},
      {"inverter of success", [](BehaviorTree& t) { return t.SetRoot<Inverter>(); }, {S::Success}, 1, S::Failure, 1},
      {"inverter of failure", [](BehaviorTree& t) { return t.SetRoot<Inverter>(); }, {S::Failure}, 1, S::Success, 1},
      {"until failure", [](BehaviorTree& t) { return t.SetRoot<UntilFailure>(); }, {S::Success, S::Success, S::Failure},
       3, S::Success, 3},
      {"return success of failure", [](BehaviorTree& t) { return t.SetRoot<ReturnSuccess>(); }, {S::Failure}, 1,
       S::Success, 1},
      {"return success waits", [](BehaviorTree& t) { return t.SetRoot<ReturnSuccess>(); }, {S::Running}, 2, S::Running,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    g_events.clear();
    BehaviorTree* bt = NewTree();
    c.make(*bt)->Add<PerRun>(c.child);
    // A repeating decorator gives its child one run per tick, so Repeater(3) is still Running
    // after two ticks and succeeds on the third.
    for (int i = 0; i < c.ticks; ++i) bt->Tick();
    EXPECT_EQ(bt->status(), c.expected);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "child.end"), c.childRuns);
  }
}

TEST_F(BehaviorTreeTest, ParallelSucceedsWhenAllDoAndFailsWithTheFirstFailure) {
  BehaviorTree* bt = NewTree();
  auto* par = bt->SetRoot<Parallel>();
  par->Add<Scripted>("a", std::vector<S>{S::Running, S::Success});
  par->Add<Scripted>("b", std::vector<S>{S::Success});
  // Both children are ticked in the same tick: "b" is done while "a" still runs, so the parallel
  // has to wait.
  bt->Tick();
  EXPECT_EQ(bt->status(), S::Running);
  bt->Tick();
  EXPECT_EQ(bt->status(), S::Success);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "b.start"), 1);  // a finished child is not re-run

  g_events.clear();
  BehaviorTree* bt2 = NewTree();
  auto* par2 = bt2->SetRoot<Parallel>();
  par2->Add<Scripted>("long", std::vector<S>{S::Running});
  par2->Add<Scripted>("fails", std::vector<S>{S::Running, S::Failure});
  bt2->Tick();
  // "fails" fails on its second tick, and that ends "long" as well, whose script would never
  // finish by itself.
  bt2->Tick();
  EXPECT_EQ(bt2->status(), S::Failure);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "long.end"), 1);
}

TEST_F(BehaviorTreeTest, TreeEndsWithItsObjectRunningEndHooks) {
  BehaviorTree* bt = NewTree();
  auto* seq = bt->SetRoot<Sequence>();
  seq->Add<Scripted>("wait", std::vector<S>{S::Running});
  StepFrames(3);
  EXPECT_EQ(g_events.back(), "wait.tick");
  Destroy(bt->gameObject());
  // Destroy takes effect at the end of a frame, so one more is needed before the end hook shows.
  // From here on bt points to a destroyed component, and only the log may be read.
  StepFrames(1);
  EXPECT_EQ(g_events.back(), "wait.end");
}

TEST_F(BehaviorTreeTest, DisabledTreePausesAndTasksSeeTheirObject) {
  BehaviorTree* bt = NewTree();
  auto* task = bt->SetRoot<Sequence>()->Add<Scripted>("wait", std::vector<S>{S::Running});
  // The task knows its object as soon as it is added, before any tick.
  EXPECT_EQ(task->gameObject(), bt->gameObject());
  EXPECT_EQ(task->GetComponent<BehaviorTree>(), bt);
  StepFrames(2);
  bt->SetEnabled(false);
  // Disabling only pauses: the tick count stands still and the task remains Running, to be picked
  // up where it was.
  StepFrames(5);
  EXPECT_EQ(bt->tickCount(), 2u);
  EXPECT_EQ(task->status(), S::Running);
  bt->SetEnabled(true);
  StepFrames(1);
  EXPECT_EQ(bt->tickCount(), 3u);
}

TEST_F(BehaviorTreeTest, RestartInterruptsAndBeginsAgain) {
  BehaviorTree* bt = NewTree();
  bt->SetRoot<Sequence>()->Add<Scripted>("wait", std::vector<S>{S::Running});
  bt->Tick();
  // Restart runs the end hook of the running task but does not tick: the log shows one start and
  // one tick after it, and those belong to the Tick() below.
  bt->Restart();
  bt->Tick();
  EXPECT_EQ(g_events, (std::vector<std::string>{"wait.start", "wait.tick", "wait.end", "wait.start", "wait.tick"}));
}

TEST_F(BehaviorTreeTest, ThrowingTaskIsReportedAndAborts) {
  // The "threadsafe" style runs the test binary again for the death test, instead of carrying on
  // in a bare fork of this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The tree is built and ticked in the child process, which has to die with this message on
  // stderr. The ".*" in the pattern spans whatever the type name carries between ws:: and Thrower,
  // such as the unnamed namespace.
  EXPECT_DEATH(
      {
        BehaviorTree* bt = NewTree();
        bt->SetRoot<Sequence>()->Add<Thrower>();
        bt->Tick();
      },
      "behaviour task 'ws::.*Thrower' of 'Customer' threw: boom");
}

}  // namespace
}  // namespace ws
