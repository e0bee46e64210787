// The walkable grid, its scan, and A* with smoothing.
#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <random>
#include <vector>

#include "platform/path/astar.h"
#include "platform/path/grid_graph.h"

namespace ws {
namespace {

// 10 × 10 cells of 1 unit with the lower-left corner at the origin.
GridGraph TenByTen() { return GridGraph(10, 10, 1.0f, {5, 5}); }

std::vector<GridCell> Blocked(const GridGraph& g) {
  std::vector<GridCell> out;
  for (int y = 0; y < g.height(); ++y)
    for (int x = 0; x < g.width(); ++x)
      if (!g.IsWalkable(GridCell{x, y})) out.push_back({x, y});
  return out;
}

struct ScanCase {
  const char* label;
  ObstacleShape shape;
  float clearance;
  int blockedCells;
  GridCell inside, outside;  // a cell that must be blocked, and one that must stay open
};

TEST(GridGraphTest, ScanBlocksCellsTheObstaclesOverlap) {
  const std::vector<ScanCase> cases = {
      {"box on cell edges blocks 2x2, not its neighbours", ObstacleShape::Box({5, 5}, {1, 1}), 0, 4, {4, 4}, {3, 4}},
      {"clearance grows the box by a cell each way", ObstacleShape::Box({5, 5}, {1, 1}), 0.5f, 16, {3, 3}, {2, 4}},
      {"circle", ObstacleShape::Circle({5, 5}, 1), 0, 4, {5, 5}, {3, 4}},
      {"box turned 45 degrees", ObstacleShape::Box({5, 5}, {1, 1}, 45), 0, 12, {3, 4}, {3, 3}},
      {"box partly off the grid", ObstacleShape::Box({0, 0}, {1, 1}), 0, 1, {0, 0}, {1, 0}},
      {"box wholly off the grid", ObstacleShape::Box({-5, -5}, {1, 1}), 0, 0, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GridGraph g = TenByTen();
    g.Scan(std::vector<ObstacleShape>{c.shape}, c.clearance);
    EXPECT_EQ(Blocked(g).size(), static_cast<size_t>(c.blockedCells));
    if (c.blockedCells > 0) {
      EXPECT_FALSE(g.IsWalkable(c.inside));
    }
    EXPECT_TRUE(g.IsWalkable(c.outside));
  }
}

TEST(GridGraphTest, RescanForgetsOldObstaclesAndMovesTheVersion) {
  GridGraph g = TenByTen();
  g.Scan(std::vector<ObstacleShape>{ObstacleShape::Box({5, 5}, {1, 1})});
  uint32_t v = g.version();
  g.Scan(std::vector<ObstacleShape>{});
  EXPECT_TRUE(Blocked(g).empty());
  EXPECT_NE(g.version(), v);
  g.Scan([](Rect cell) { return cell.x < 1; });  // the left column
  EXPECT_EQ(Blocked(g).size(), 10u);
}

TEST(GridGraphTest, NoDiagonalStepPastABlockedCorner) {
  GridGraph g(3, 3, 1.0f, {1.5f, 1.5f});
  g.SetWalkable({1, 0}, false);
  const int corner = g.IndexOf({0, 0});
  EXPECT_FALSE(g.connections(corner) & (1u << 4));  // (0,0) -> (1,1) would cut (1,0)
  EXPECT_TRUE(g.connections(corner) & (1u << 1));   // straight up is fine
  EXPECT_FALSE(g.connections(corner) & (1u << 0));  // into the blocked cell
  EXPECT_TRUE(g.connections(g.IndexOf({0, 1})) & (1u << 4));
  // Line of sight obeys the same rule where a segment passes exactly through the corner.
  EXPECT_FALSE(g.LineOfSight({0.5f, 0.5f}, {2.5f, 2.5f}));
  EXPECT_TRUE(g.LineOfSight({0.5f, 1.5f}, {2.5f, 2.5f}));
}

// Plain Dijkstra over the same steps: the reference the search must match.
int32_t ReferenceCost(const GridGraph& g, int start, int goal) {
  std::vector<int32_t> dist(static_cast<size_t>(g.cellCount()), INT32_MAX);
  using Item = std::pair<int32_t, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  dist[static_cast<size_t>(start)] = 0;
  open.push({0, start});
  while (!open.empty()) {
    auto [d, i] = open.top();
    open.pop();
    if (d > dist[static_cast<size_t>(i)]) continue;
    if (i == goal) return d;
    GridCell c = g.CellOf(i);
    for (int k = 0; k < 8; ++k) {
      if (!(g.connections(i) & (1u << k))) continue;
      int j = g.IndexOf({c.x + GridGraph::kDx[k], c.y + GridGraph::kDy[k]});
      int32_t nd = d + (k < 4 ? AStar::kStraight : AStar::kDiagonal);
      if (nd < dist[static_cast<size_t>(j)]) {
        dist[static_cast<size_t>(j)] = nd;
        open.push({nd, j});
      }
    }
  }
  return -1;
}

TEST(AStarTest, FindsTheCheapestPathOnRandomGridsAndReusesItsNodes) {
  for (float density : {0.0f, 0.2f, 0.35f}) {
    SCOPED_TRACE(density);
    std::mt19937 rng(7);
    GridGraph g(40, 30, 1.0f);
    std::bernoulli_distribution blocked(density);
    g.Scan([&](Rect) { return blocked(rng); });
    AStar reused(g);
    std::uniform_int_distribution<int> cell(0, g.cellCount() - 1);
    std::vector<int> path;
    int found = 0;
    for (int q = 0; q < 150; ++q) {
      int a = cell(rng), b = cell(rng);
      if (!g.IsWalkable(a) || !g.IsWalkable(b)) continue;
      int32_t expected = ReferenceCost(g, a, b);
      bool ok = reused.Search(a, b, path);
      ASSERT_EQ(ok, expected >= 0);
      if (!ok) continue;
      ++found;
      EXPECT_EQ(reused.lastCost(), expected);
      EXPECT_EQ(path.front(), a);
      EXPECT_EQ(path.back(), b);
      for (size_t i = 1; i < path.size(); ++i) {  // each step is an allowed one
        GridCell p = g.CellOf(path[i - 1]), c = g.CellOf(path[i]);
        int k = 0;
        while (k < 8 && !(p.x + GridGraph::kDx[k] == c.x && p.y + GridGraph::kDy[k] == c.y)) ++k;
        ASSERT_LT(k, 8);
        EXPECT_TRUE(g.connections(path[i - 1]) & (1u << k));
      }
      AStar fresh(g);
      ASSERT_TRUE(fresh.Search(a, b, path));
      EXPECT_EQ(fresh.lastCost(), expected);
    }
    EXPECT_GT(found, 20);
  }
}

TEST(AStarTest, OpenGridSearchTouchesFewNodesAndSmoothsToOneLeg) {
  GridGraph g(100, 100, 1.0f);
  AStar search(g);
  std::vector<Vector2> path;
  ASSERT_EQ(search.FindPath({-45.2f, -40.1f}, {44.3f, 30.7f}, path), PathStatus::Found);
  EXPECT_LT(search.lastTouched(), 2000);  // of 10,000 cells
  ASSERT_EQ(path.size(), 2u);
  EXPECT_EQ(path.front(), Vector2(-45.2f, -40.1f));
  EXPECT_EQ(path.back(), Vector2(44.3f, 30.7f));
}

TEST(AStarTest, SmoothedPathGoesAroundAWallWithClearLegs) {
  GridGraph g = TenByTen();
  // A wall at x = 5 from the bottom up to y = 8, so the way round is over its top.
  g.Scan(std::vector<ObstacleShape>{ObstacleShape::Box({5.5f, 4}, {0.5f, 4})});
  AStar search(g);
  std::vector<Vector2> path;
  ASSERT_EQ(search.FindPath({2.5f, 1.5f}, {8.5f, 1.5f}, path), PathStatus::Found);
  ASSERT_GE(path.size(), 3u);
  float length = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    EXPECT_TRUE(g.LineOfSight(path[i - 1], path[i])) << "leg " << i;
    length += Vector2::Distance(path[i - 1], path[i]);
  }
  float cellPath = static_cast<float>(search.lastCost()) / AStar::kStraight;
  EXPECT_LE(length, cellPath + 0.01f);  // smoothing only ever shortens
  EXPECT_GT(length, 2 * 6.5f);          // up past the wall's top and back down
}

TEST(AStarTest, BlockedOrOutsideEndsMoveToTheNearestWalkableCell) {
  GridGraph g = TenByTen();
  g.Scan(std::vector<ObstacleShape>{ObstacleShape::Box({5, 5}, {1, 1})});
  AStar search(g);
  std::vector<Vector2> path;
  // Inside the obstacle, a little right of its centre: the nearest open cell is (6, 5).
  ASSERT_EQ(search.FindPath({1.5f, 5.5f}, {5.6f, 5.2f}, path), PathStatus::Found);
  EXPECT_EQ(g.CellAt(path.back()), (GridCell{6, 5}));
  // Off the grid: the edge cell nearest to it.
  ASSERT_EQ(search.FindPath({1.5f, 5.5f}, {20, 5.5f}, path), PathStatus::Found);
  EXPECT_EQ(g.CellAt(path.back()), (GridCell{9, 5}));
  EXPECT_NEAR(path.back().y, 5.5f, 1e-4f);
  // A start on a blocked cell steps out first.
  ASSERT_EQ(search.FindPath({4.4f, 5.2f}, {1.5f, 5.5f}, path), PathStatus::Found);
  EXPECT_EQ(path[0], Vector2(4.4f, 5.2f));
  EXPECT_EQ(g.CellAt(path[1]), (GridCell{3, 5}));
}

TEST(AStarTest, WalledOffGoalIsUnreachableAndAFullGridHasNoCell) {
  GridGraph g = TenByTen();
  g.Scan([](Rect cell) { return cell.x >= 4 && cell.x < 5; });  // a full-height wall
  AStar search(g);
  std::vector<Vector2> path;
  EXPECT_EQ(search.FindPath({1.5f, 1.5f}, {8.5f, 8.5f}, path), PathStatus::Unreachable);
  EXPECT_TRUE(path.empty());
  g.Scan([](Rect) { return true; });
  EXPECT_EQ(search.FindPath({1.5f, 1.5f}, {8.5f, 8.5f}, path), PathStatus::NoWalkableCell);
}

}  // namespace
}  // namespace ws
