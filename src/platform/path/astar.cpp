#include "platform/path/astar.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace ws {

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
    cost[d] = d < 4 ? kStraight : kDiagonal;
  }
  auto heuristic = [&](int x, int y) -> int32_t {
    int dx = std::abs(x - gx), dy = std::abs(y - gy);
    return kStraight * (dx + dy) + (kDiagonal - 2 * kStraight) * std::min(dx, dy);
  };
  auto key = [](int32_t f, int32_t h) { return (static_cast<uint64_t>(f) << 32) | static_cast<uint32_t>(h); };

  heap_.clear();
  stack_.clear();
  nodes_[static_cast<size_t>(start)] = {0, -1};
  touched_.push_back(start);
  {
    const int sx = start % w, sy = start / w;
    int32_t h = heuristic(sx, sy);
    heap_.push_back({key(h, h), start, static_cast<int16_t>(sx), static_cast<int16_t>(sy)});
  }
  bool found = false;
  for (;;) {
    // Successors as good as the node just expanded wait on a stack rather than in the heap:
    // nothing can beat their f, so they come next anyway (deepest first).
    HeapItem top;
    if (!stack_.empty()) {
      top = stack_.back();
      stack_.pop_back();
    } else if (!heap_.empty()) {
      std::pop_heap(heap_.begin(), heap_.end(), HeapAfter{});
      top = heap_.back();
      heap_.pop_back();
    } else {
      break;
    }
    const int32_t cur = top.node;
    Node& cn = nodes_[static_cast<size_t>(cur)];
    // An entry left behind by a better route to its node: its g is no longer the node's.
    if (static_cast<int32_t>(top.key >> 32) - static_cast<int32_t>(top.key & 0xffffffffu) != cn.g) continue;
    ++lastExpanded_;
    if (cur == goal) {
      found = true;
      break;
    }
    const uint64_t fTop = top.key >> 32;
    for (unsigned bits = g.connections(cur); bits; bits &= bits - 1) {
      const int d = std::countr_zero(bits);
      const int32_t nb = cur + offset[d];
      Node& nn = nodes_[static_cast<size_t>(nb)];
      const int32_t ng = cn.g + cost[d];
      if (ng >= nn.g) continue;
      if (nn.g == kUntouched) touched_.push_back(nb);
      nn = {ng, cur};
      const int nx = top.x + GridGraph::kDx[d], ny = top.y + GridGraph::kDy[d];
      const int32_t h = heuristic(nx, ny);
      const HeapItem item{key(ng + h, h), nb, static_cast<int16_t>(nx), static_cast<int16_t>(ny)};
      if (static_cast<uint64_t>(ng + h) == fTop) {
        stack_.push_back(item);
      } else {
        heap_.push_back(item);
        std::push_heap(heap_.begin(), heap_.end(), HeapAfter{});
      }
    }
  }
  if (found) {
    lastCost_ = nodes_[static_cast<size_t>(goal)].g;
    for (int32_t i = goal; i != -1; i = nodes_[static_cast<size_t>(i)].parent) cells.push_back(i);
    std::reverse(cells.begin(), cells.end());
  }
  lastTouched_ = static_cast<int>(touched_.size());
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
  for (size_t i = 1; i + 1 < cells_.size(); ++i) points_.push_back(g.CellCenter(g.CellOf(cells_[i])));
  points_.push_back(end);

  // From each kept point, the next one is a far point still in sight: galloping out and then
  // halving back finds one with a few sight tests instead of one per cell of the path.
  const size_t last = points_.size() - 1;
  waypoints.push_back(points_.front());
  for (size_t a = 0; a < last;) {
    size_t good = a + 1, bad = last + 1;  // neighbouring path points always see each other
    for (size_t step = 1; good < last; step *= 2) {
      size_t probe = std::min(good + step, last);
      if (!g.LineOfSight(points_[a], points_[probe])) {
        bad = probe;
        break;
      }
      good = probe;
    }
    while (bad <= last && bad - good > 1) {
      size_t mid = good + (bad - good) / 2;
      (g.LineOfSight(points_[a], points_[mid]) ? good : bad) = mid;
    }
    waypoints.push_back(points_[good]);
    a = good;
  }
  return PathStatus::Found;
}

}  // namespace ws
