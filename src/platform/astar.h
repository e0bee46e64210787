// A* over a GridGraph: 8-connected cells without corner cutting, an octile heuristic and a
// binary heap. One search object is reused: a search resets only the nodes it touched.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/grid_graph.h"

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
  struct Node {
    int32_t g = 0;
    int32_t parent = -1;
    int32_t heapIndex = -1;
    uint8_t state = 0;  // 0 untouched, 1 open, 2 closed
  };
  struct HeapItem {
    uint64_t key;  // f in the high half, h in the low half: ties go to the node nearer the goal
    int32_t node;
  };
  void Push(int32_t node, uint64_t key);
  void Decrease(int32_t node, uint64_t key);
  int32_t PopMin();
  void SiftUp(size_t i);
  void SiftDown(size_t i);

  const GridGraph* graph_;
  std::vector<Node> nodes_;
  std::vector<HeapItem> heap_;
  std::vector<int32_t> touched_;
  std::vector<int> cells_;
  std::vector<Vector2> points_;
  int32_t lastCost_ = 0;
  int lastTouched_ = 0;
  int lastExpanded_ = 0;
};

}  // namespace ws
