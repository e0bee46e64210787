/*
 * Finds a path over a grid with A* and reduces it to a few waypoints. FindPath moves both ends to
 * walkable ground, Search fills the list of cells, and a line-of-sight pass drops the points that
 * are not needed. The open cells sit in a binary heap, and each node records its own heap
 * position, so a cheaper route can move an entry without searching for it. Node records are kept
 * between calls, so Search resets those it touched before it returns.
 */
#include "platform/astar.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace ws {

void AStar::Push(int32_t node, uint64_t key) {
  heap_.push_back({key, node});
  nodes_[static_cast<size_t>(node)].heapIndex = static_cast<int32_t>(heap_.size() - 1);
  SiftUp(heap_.size() - 1);
}

// The node must still be in the heap and the new key must not be larger, since the entry is only
// moved up.
void AStar::Decrease(int32_t node, uint64_t key) {
  size_t i = static_cast<size_t>(nodes_[static_cast<size_t>(node)].heapIndex);
  heap_[i].key = key;
  SiftUp(i);
}

int32_t AStar::PopMin() {
  int32_t top = heap_.front().node;
  HeapItem last = heap_.back();
  heap_.pop_back();
  // When the popped entry was the only one, last is top itself and there is nothing to refill;
  // otherwise the last entry takes the root and sinks.
  if (!heap_.empty()) {
    heap_.front() = last;
    nodes_[static_cast<size_t>(last.node)].heapIndex = 0;
    SiftDown(0);
  }
  nodes_[static_cast<size_t>(top)].heapIndex = -1;
  return top;
}

void AStar::SiftUp(size_t i) {
  // The item is held aside while larger parents slide into the gap, and each entry moved gets its
  // heapIndex updated, or Decrease would change the wrong one.
  HeapItem item = heap_[i];
  while (i > 0) {
    size_t parent = (i - 1) / 2;
    if (heap_[parent].key <= item.key) break;
    heap_[i] = heap_[parent];
    nodes_[static_cast<size_t>(heap_[i].node)].heapIndex = static_cast<int32_t>(i);
    i = parent;
  }
  heap_[i] = item;
  nodes_[static_cast<size_t>(item.node)].heapIndex = static_cast<int32_t>(i);
}

void AStar::SiftDown(size_t i) {
  const size_t n = heap_.size();
  HeapItem item = heap_[i];
  for (;;) {
    size_t child = 2 * i + 1;
    if (child >= n) break;
    // The smaller child must move up, or it would end below a larger parent.
    if (child + 1 < n && heap_[child + 1].key < heap_[child].key) ++child;
    if (heap_[child].key >= item.key) break;
    heap_[i] = heap_[child];
    nodes_[static_cast<size_t>(heap_[i].node)].heapIndex = static_cast<int32_t>(i);
    i = child;
  }
  heap_[i] = item;
  nodes_[static_cast<size_t>(item.node)].heapIndex = static_cast<int32_t>(i);
}

bool AStar::Search(int start, int goal, std::vector<int>& cells) {
  cells.clear();
  lastCost_ = 0;
  lastTouched_ = lastExpanded_ = 0;
  const GridGraph& g = *graph_;
  const int n = g.cellCount();
  if (nodes_.size() != static_cast<size_t>(n)) nodes_.assign(static_cast<size_t>(n), Node{});
  if (start < 0 || goal < 0 || start >= n || goal >= n || !g.IsWalkable(start) || !g.IsWalkable(goal)) return false;

  const int w = g.width();
  const int gx = goal % w, gy = goal / w;
  int32_t offset[8], cost[8];
  for (int d = 0; d < 8; ++d) {
    offset[d] = GridGraph::kDy[d] * w + GridGraph::kDx[d];
    // The cost is chosen by index alone, so the first four directions in kDx and kDy must be the
    // straight ones.
    cost[d] = d < 4 ? kStraight : kDiagonal;
  }
  auto heuristic = [&](int x, int y) -> int32_t {
    int dx = std::abs(x - gx), dy = std::abs(y - gy);
    // A diagonal step replaces two straight ones: dx 5 and dy 2 give 7 straight minus 2 pairs,
    // which is 3 straight and 2 diagonal steps.
    return kStraight * (dx + dy) + (kDiagonal - 2 * kStraight) * std::min(dx, dy);
  };
  // Orders by f first and, on a tie, by the smaller h, so of two equally promising cells the one
  // estimated nearer the goal is expanded first.
  auto key = [](int32_t f, int32_t h) { return (static_cast<uint64_t>(f) << 32) | static_cast<uint32_t>(h); };

  heap_.clear();
  nodes_[static_cast<size_t>(start)] = {0, -1, -1, 1};
  touched_.push_back(start);
  {
    int32_t h = heuristic(start % w, start / w);
    Push(start, key(h, h));
  }
  bool found = false;
  while (!heap_.empty()) {
    const int32_t cur = PopMin();
    Node& cn = nodes_[static_cast<size_t>(cur)];
    cn.state = 2;
    ++lastExpanded_;
    if (cur == goal) {
      found = true;
      break;
    }
    const int cx = cur % w, cy = cur / w;
    // Each set bit is a direction, and the lowest is cleared each round: bits 101 visit 0, then 2.
    // Neighbours are not bounds-checked here, so connections must not lead off the grid.
    for (unsigned bits = g.connections(cur); bits; bits &= bits - 1) {
      const int d = std::countr_zero(bits);
      const int32_t nb = cur + offset[d];
      Node& nn = nodes_[static_cast<size_t>(nb)];
      if (nn.state == 2) continue;  // with a consistent heuristic a closed node is final
      const int32_t ng = cn.g + cost[d];
      // State 0 is not reached yet, 1 is open and 2 is closed.
      if (nn.state == 0) {
        touched_.push_back(nb);
        nn.g = ng;
        nn.parent = cur;
        nn.state = 1;
        int32_t h = heuristic(cx + GridGraph::kDx[d], cy + GridGraph::kDy[d]);
        Push(nb, key(ng + h, h));
      } else if (ng < nn.g) {
        nn.g = ng;
        nn.parent = cur;
        int32_t h = heuristic(cx + GridGraph::kDx[d], cy + GridGraph::kDy[d]);
        Decrease(nb, key(ng + h, h));
      }
    }
  }
  if (found) {
    lastCost_ = nodes_[static_cast<size_t>(goal)].g;
    // The start's parent of -1 ends the walk back from the goal.
    for (int32_t i = goal; i != -1; i = nodes_[static_cast<size_t>(i)].parent) cells.push_back(i);
    std::reverse(cells.begin(), cells.end());
  }
  lastTouched_ = static_cast<int>(touched_.size());
  // Resetting only the touched nodes makes the cleanup depend on the area searched, not on the
  // grid's size.
  for (int32_t i : touched_) nodes_[static_cast<size_t>(i)] = Node{};
  touched_.clear();
  return found;
}

PathStatus AStar::FindPath(Vector2 from, Vector2 to, std::vector<Vector2>& waypoints) {
  waypoints.clear();
  const GridGraph& g = *graph_;
  GridCell startCell;
  Vector2 end;
  if (!g.NearestWalkable(from, startCell) || !g.NearestWalkablePoint(to, end)) return PathStatus::NoWalkableCell;
  if (!Search(g.IndexOf(startCell), g.IndexOf(g.CellAt(end)), cells_)) return PathStatus::Unreachable;

  // Smoothing starts from a walkable point: a walker standing on a blocked cell (a decoration
  // bought on top of it) first steps to its nearest open cell.
  const bool startsOnGrid = g.IsInside(from) && g.IsWalkable(g.CellAt(from));
  if (!startsOnGrid) waypoints.push_back(from);
  points_.clear();
  points_.push_back(startsOnGrid ? from : g.CellCenter(startCell));
  // The first and last cells are left out because the real start and end points stand in for them;
  // a path of one cell adds nothing here.
  for (size_t i = 1; i + 1 < cells_.size(); ++i) points_.push_back(g.CellCenter(g.CellOf(cells_[i])));
  points_.push_back(end);

  Vector2 anchor = points_.front();
  waypoints.push_back(anchor);
  for (size_t i = 1; i + 1 < points_.size(); ++i) {
    // While the anchor sees the point after this one, this one is skipped; once the view is
    // blocked, it becomes the next corner and the new anchor.
    if (g.LineOfSight(anchor, points_[i + 1])) continue;
    anchor = points_[i];
    waypoints.push_back(anchor);
  }
  waypoints.push_back(points_.back());
  return PathStatus::Found;
}

}  // namespace ws
