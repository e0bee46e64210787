// Path agents walking on the station's grid.
#include <tuple>
#include <vector>

#include "platform/bt/behavior_tree.h"
#include "platform/bt/bt_composites.h"
#include "platform/path/path_agent.h"
#include "platform/path/path_grid.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Walks path agents over a small grid, one simulated frame at a time, and checks where they end,
// what their state reads report and when a new plan is taken up. The fixture scans a 20 × 10 grid
// whose obstacles come from a list that a test fills by hand; a changed list reaches the grid only
// through another Scan. A test then sets an agent's destination, asks for a plan with SearchPath
// or leaves it to the periodic one, and steps the engine. One scene test lets a behavior tree
// drive the agent instead.
class ListSource : public ObstacleSource {
 public:
  std::vector<ObstacleShape> shapes;
  void CollectObstacles(Rect, std::vector<ObstacleShape>& out) override {
    out.insert(out.end(), shapes.begin(), shapes.end());
  }
};

class PathAgentTest : public testing::EngineTest {
 protected:
  PathAgentTest() {
    // 20 × 10 cells of 1 unit, lower-left corner at the origin.
    grid = engine->CreateObject("Grid")->AddComponent<PathGrid>();
    grid->width = 20;
    grid->height = 10;
    grid->cellSize = 1;
    grid->center = {10, 5};
    grid->obstacleSource = &obstacles;
    // The list is still empty here, so a test starts with each cell open and must push its shapes
    // and scan again.
    grid->Scan();
  }
  PathAgent* NewAgent(Vector3 at, float speed) {
    GameObject* g = engine->CreateObject("Walker");
    g->transform()->SetPosition(at);
    auto* a = g->AddComponent<PathAgent>();
    a->maxSpeed = speed;
    return a;
  }
  Vector3 Where(PathAgent* a) { return a->transform()->position(); }

  ListSource obstacles;
  PathGrid* grid = nullptr;
};

// Walks its object's agent to a point; the task finds the agent through its tree's object.
class GoTo : public Action {
 public:
  explicit GoTo(Vector3 to) : target(to) {}
  Vector3 target;

 protected:
  void OnStart() override {
    // The destination goes in before SearchPath, so that the requested plan aims at the new point
    // and not at the last task's.
    GetComponent<PathAgent>()->destination = target;
    GetComponent<PathAgent>()->SearchPath();
  }
  TaskStatus OnUpdate() override {
    return GetComponent<PathAgent>()->reachedDestination() ? TaskStatus::Success : TaskStatus::Running;
  }
};

// The smallest scene with both: a customer whose tree walks it to a shop and back.
using PathHelloWorldTest = testing::EngineTest;
TEST_F(PathHelloWorldTest, CustomerTreeWalksToAShopAndBack) {
  LoadScene("Station", [](Engine& e, Scene&) {
    auto* grid = e.CreateObject("Grid")->AddComponent<PathGrid>();
    grid->width = 20;
    grid->height = 10;
    grid->center = {10, 5};
    grid->cellSize = 1;
    GameObject* customer = e.CreateObject("Customer");
    customer->transform()->SetPosition({1.5f, 1.5f, 0});
    customer->AddComponent<PathAgent>()->maxSpeed = 12;  // 18.4 units each way
    auto* visit = customer->AddComponent<BehaviorTree>()->SetRoot<Sequence>();
    visit->Add<GoTo>(Vector3(18.5f, 8.5f, 0));
    visit->Add<GoTo>(Vector3(1.5f, 1.5f, 0));
  });
  auto* tree = FindObjectOfType<BehaviorTree>();
  // 18.4 units at 12 a second take about 1.5 s: after 2 s the first leg is over and the second,
  // due at about 3.1 s, is under way.
  StepSeconds(2);
  EXPECT_EQ(tree->status(), TaskStatus::Running);
  EXPECT_EQ(static_cast<ParentTask*>(tree->root())->child(0)->status(), TaskStatus::Success);
  StepSeconds(2);
  EXPECT_EQ(tree->status(), TaskStatus::Success);
  // If the second task took the first leg's arrival for its own, the tree would also succeed, but
  // with the customer still at the shop.
  EXPECT_EQ(tree->transform()->position(), Vector3(1.5f, 1.5f, 0));
}

TEST_F(PathAgentTest, WalksToItsDestinationAndReportsTheReadsInOrder) {
  PathAgent* a = NewAgent({2.5f, 5.5f, 1}, 4);
  a->destination = {14.5f, 5.5f, 1};
  a->SearchPath();
  using Reads = std::tuple<bool, bool, bool, bool>;  // pending, has path, end of path, destination
  // Starts with the reads before the first frame. The loop adds a state only when it differs from
  // the last, so a brief wrong state between two right ones would show.
  std::vector<Reads> seen{{a->pathPending(), a->hasPath(), a->reachedEndOfPath(), a->reachedDestination()}};
  float topSpeed = 0, arrivedAt = -1;
  bool slowedDown = false;
  for (int frame = 1; frame <= 300; ++frame) {
    StepFrames(1);
    Reads r{a->pathPending(), a->hasPath(), a->reachedEndOfPath(), a->reachedDestination()};
    if (r != seen.back()) seen.push_back(r);
    float v = a->velocity().magnitude();
    topSpeed = std::max(topSpeed, v);
    if (v > 0.01f && v < 3.9f) slowedDown = true;
    if (arrivedAt < 0 && a->reachedDestination()) arrivedAt = static_cast<float>(frame) * kFrame;
  }
  EXPECT_EQ(seen, (std::vector<Reads>{{true, false, false, false}, {false, true, false, false}, {false, true, true, true}}));
  EXPECT_NEAR(topSpeed, 4.0f, 1e-3f);
  EXPECT_TRUE(slowedDown);
  // 12 / 4 is 3 s, so the arrival must fall between 2.8 s and 3.4 s.
  EXPECT_GT(arrivedAt, 12.0f / 4.0f - 0.2f);  // 12 units at 4 a second, a little slower at the end
  EXPECT_LT(arrivedAt, 12.0f / 4.0f + 0.4f);
  EXPECT_EQ(Where(a), Vector3(14.5f, 5.5f, 1));  // stands on the point itself, its z kept
  EXPECT_EQ(a->velocity(), Vector3::zero());
}

TEST_F(PathAgentTest, GoesAroundAnObstacleThatAppearsAfterARescan) {
  PathAgent* a = NewAgent({2.5f, 5.5f, 0}, 2);
  a->destination = {17.5f, 5.5f, 0};
  StepSeconds(1);
  ASSERT_EQ(a->path().size(), 2u);  // straight across the open grid
  // The second vector holds half sizes: x from 9.5 to 10.5 blocks columns 9 and 10, and the two
  // top rows stay open. After one second at speed 2 the agent is near x = 4.5, still well before
  // the wall.
  obstacles.shapes.push_back(ObstacleShape::Box({10, 4}, {0.5f, 4}));  // a wall from the bottom up to y = 8
  // No SearchPath follows, so the agent has to take up the changed grid by itself.
  grid->Scan();
  bool enteredWall = false;
  // The frame limit makes an agent that is stuck fail the checks below instead of looping forever.
  for (int i = 0; i < 60 * 15 && !a->reachedDestination(); ++i) {
    StepFrames(1);
    enteredWall |= !grid->graph().IsWalkable(grid->graph().CellAt(Where(a).xy()));
  }
  EXPECT_FALSE(enteredWall);
  EXPECT_TRUE(a->reachedDestination());
  EXPECT_GE(a->path().size(), 3u);
}

TEST_F(PathAgentTest, ChangedDestinationIsTakenUpByTheNextPeriodicPlan) {
  PathAgent* a = NewAgent({2.5f, 2.5f, 0}, 1);
  a->destination = {10.5f, 2.5f, 0};
  StepFrames(2);
  ASSERT_EQ(a->path().back(), Vector2(10.5f, 2.5f));
  a->destination = {2.5f, 8.5f, 0};  // no SearchPath: the periodic re-plan picks it up
  EXPECT_FALSE(a->pathPending());
  // One whole interval and a frame more, so that a periodic plan has come due wherever in the
  // interval the change fell.
  StepSeconds(a->repathRate + kFrame);
  EXPECT_EQ(a->path().back(), Vector2(2.5f, 8.5f));
}

TEST_F(PathAgentTest, BlockedOrOutsideDestinationWalksToTheNearestWalkablePoint) {
  obstacles.shapes.push_back(ObstacleShape::Box({15, 5}, {2, 2}));  // cells 13-16 × 3-6
  grid->Scan();
  struct Case {
    const char* label;
    Vector3 destination;
    // The end lies a hundredth inside the open cell. The point x = 13.4 is 0.4 from the box's left
    // side at 13 and further from its others, so it moves to 12.99 and keeps its y.
    Vector2 expectedEnd;
  };
  const std::vector<Case> cases = {
      {"inside the obstacle, near its left side", {13.4f, 5.5f, 0}, {12.99f, 5.5f}},
      {"beyond the right edge of the grid", {25, 1.5f, 0}, {19.99f, 1.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    PathAgent* a = NewAgent({2.5f, 5.5f, 0}, 5);
    a->destination = c.destination;
    a->SearchPath();
    StepSeconds(6);
    EXPECT_TRUE(a->hasPath());
    // Arrival is judged by the moved end: the second agent stands at 19.99, about 5 units short of
    // the x = 25 it was given.
    EXPECT_TRUE(a->reachedDestination());
    EXPECT_NEAR(Where(a).x, c.expectedEnd.x, 1e-3f);
    EXPECT_NEAR(Where(a).y, c.expectedEnd.y, 1e-3f);
    Destroy(a->gameObject());
  }
}

TEST_F(PathAgentTest, UnreachableDestinationLeavesTheAgentStandingAndIsLoggedOnce) {
  obstacles.shapes.push_back(ObstacleShape::Box({10, 5}, {0.5f, 5}));  // a wall across the whole grid
  grid->Scan();
  PathAgent* a = NewAgent({2.5f, 5.5f, 0}, 3);
  a->destination = {17.5f, 5.5f, 0};
  a->SearchPath();
  StepSeconds(2);
  // The same point fails a second time; the count of 1 below shows that the repeat adds no line to
  // the log.
  a->SearchPath();
  StepSeconds(1);
  EXPECT_FALSE(a->hasPath());
  EXPECT_FALSE(a->pathPending());
  EXPECT_FALSE(a->reachedDestination());
  EXPECT_EQ(Where(a), Vector3(2.5f, 5.5f, 0));
  EXPECT_EQ(log.Count("no path to (17.50, 5.50)"), 1u);
}

TEST_F(PathAgentTest, StandsStillWhileMovementIsDisabled) {
  PathAgent* a = NewAgent({2.5f, 5.5f, 0}, 3);
  a->destination = {12.5f, 5.5f, 0};
  a->canMove = false;
  StepSeconds(1);
  // Planning goes on while movement is off; only the walking waits.
  EXPECT_TRUE(a->hasPath());
  EXPECT_EQ(Where(a), Vector3(2.5f, 5.5f, 0));
  EXPECT_EQ(a->velocity(), Vector3::zero());
  a->canMove = true;
  StepSeconds(1);
  // One second at 3 units a second from 2.5. The second spent waiting is not made up for.
  EXPECT_NEAR(Where(a).x, 5.5f, 0.05f);
  EXPECT_NEAR(a->velocity().x, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace ws
