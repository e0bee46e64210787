// A* over a GridGraph: 8-connected cells without corner cutting, an octile heuristic and a
// binary heap. One search object is reused: a search resets only the nodes it touched.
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
  static constexpr int32_t kUntouched = INT32_MAX;
  struct Node {
    int32_t g = kUntouched;
    int32_t parent = -1;
  };
  // A better route to an open node pushes it again; the stale entry is skipped when popped.
  // That keeps the heap a flat array of small items, with no back-pointers to maintain.
  struct HeapItem {
    uint64_t key;  // f in the high half, h in the low half: ties go to the node nearer the goal
    int32_t node;
    int16_t x, y;
  };
  struct HeapAfter {
    bool operator()(const HeapItem& a, const HeapItem& b) const { return a.key > b.key; }
  };

  const GridGraph* graph_;
  std::vector<Node> nodes_;
  std::vector<HeapItem> heap_;
  std::vector<HeapItem> stack_;
  std::vector<int32_t> touched_;
  std::vector<int> cells_;
  std::vector<Vector2> points_;
  int32_t lastCost_ = 0;
  int lastTouched_ = 0;
  int lastExpanded_ = 0;
};

}  // namespace ws
