// A* over a GridGraph: 8-connected cells without corner cutting, an octile heuristic and a
// bucket queue on the exact f. One search object is reused: a search resets only the nodes
// it touched.
#pragma once

#include <cstdint>
#include <climits>
#include <vector>

#include "platform/path/grid_graph.h"

namespace ws {

enum class PathStatus : uint8_t {
  Found,
  Unreachable,     // the goal lies in a part of the grid the start cannot reach
  NoWalkableCell,  // the grid has no walkable cell at all
};

class AStar {
 public:
  /// Step costs in the search's fixed-point unit (a thousandth of a cell).
  static constexpr int32_t kStraight = 1000;
  static constexpr int32_t kDiagonal = 1414;

  /// The graph must outlive the search; it may be rescanned or resized between searches.
  explicit AStar(const GridGraph& graph) : graph_(&graph) {}

  /// The cheapest cell path from `start` to `goal` (cell indices, both ends included);
  /// false when either end is blocked or the goal cannot be reached.
  bool Search(int start, int goal, std::vector<int>& cells);
  /// A path in world units from `from` to `to`. An end on a blocked cell or off the grid
  /// moves to the nearest walkable cell; the path keeps only the points where it must turn
  /// (each straight leg between them crosses walkable cells only). The first point is
  /// `from`, the last the reachable end.
  PathStatus FindPath(Vector2 from, Vector2 to, std::vector<Vector2>& waypoints);

  /// The cost of the last path found, in kStraight units per cell.
  int32_t lastCost() const { return lastCost_; }
  /// Nodes the last search touched (and reset afterwards) and expanded.
  int lastTouched() const { return lastTouched_; }
  int lastExpanded() const { return lastExpanded_; }

 private:
  // g is kUntouched until the search reaches the node. No open / closed flags: with a
  // consistent heuristic a closed node's g is final, so the "better route" test skips it.
  // The costs sit apart from the steps that reached the nodes: the hot loop reads costs only,
  // and they stay in the first-level cache on the station's grids.
  static constexpr int32_t kUntouched = INT32_MAX;
  // The open list is a ring of buckets, one per exact f: with integer step costs and a
  // consistent heuristic, every open f lies within two diagonal steps of the smallest, so
  // kBuckets slots never wrap onto a live one. A bucket is a linked list through `items_`
  // (last in, first out: among equal f the deepest node goes first), and a bit per bucket
  // finds the next full one. A better route to an open node pushes it again; the stale item
  // is skipped when popped (its g is no longer the node's).
  static constexpr int kBuckets = 4096;
  static_assert(kBuckets > 2 * kDiagonal, "the ring must span every open f");
  struct Item {
    int32_t node;
    int32_t g;
    int32_t next;  // the item below in its bucket, or -1
    int16_t x, y;
  };
  const GridGraph* graph_;
  std::vector<int32_t> g_;
  std::vector<uint8_t> from_;  // the direction of the step that reached each node; 8 at the start
  std::vector<Item> items_;
  std::vector<int32_t> heads_ = std::vector<int32_t>(kBuckets, -1);
  std::vector<uint64_t> full_ = std::vector<uint64_t>(kBuckets / 64, 0);
  std::vector<int> cells_;
  std::vector<Vector2> points_;
  int32_t lastCost_ = 0;
  int lastTouched_ = 0;
  int lastExpanded_ = 0;
};

}  // namespace ws
