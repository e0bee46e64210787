#include "platform/path/astar.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace ws {

namespace {

// Steps from a node that cannot beat its parent's own: for a node reached by step d from a
// parent whose allowed steps are `conn`, bit d2 of kPrune[d][conn] is set when the neighbour
// in direction d2 is the parent itself or a cell the parent reaches in one step, no dearer
// than the way round through the node. The "better route" test would refuse those anyway;
// skipping them saves its unpredictable branch. Row 8 (the start, no parent) skips none.
using PruneTable = std::array<std::array<uint8_t, 256>, 9>;
constexpr PruneTable MakePruneTable() {
  PruneTable t{};
  for (int d = 0; d < 8; ++d)
    for (int conn = 0; conn < 256; ++conn)
      for (int d2 = 0; d2 < 8; ++d2) {
        const int nx = GridGraph::kDx[d] + GridGraph::kDx[d2], ny = GridGraph::kDy[d] + GridGraph::kDy[d2];
        bool prune = nx == 0 && ny == 0;
        for (int e = 0; e < 8 && !prune; ++e)
          prune = GridGraph::kDx[e] == nx && GridGraph::kDy[e] == ny && ((conn >> e) & 1);
        if (prune) t[static_cast<size_t>(d)][static_cast<size_t>(conn)] |= static_cast<uint8_t>(1u << d2);
      }
  return t;
}
constexpr PruneTable kPrune = MakePruneTable();

}  // namespace

bool AStar::Search(int start, int goal, std::vector<int>& cells) {
  cells.clear();
  lastCost_ = 0;
  lastTouched_ = lastExpanded_ = 0;
  const GridGraph& g = *graph_;
  const int n = g.cellCount();
  if (g_.size() != static_cast<size_t>(n)) {
    g_.assign(static_cast<size_t>(n), kUntouched);
    from_.assign(static_cast<size_t>(n), 0);
  }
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
  constexpr int32_t kMask = kBuckets - 1;
  int open = 0;
  auto push = [&](int32_t node, int32_t gCost, int32_t f, int x, int y) {
    const int32_t slot = f & kMask;
    items_.push_back({node, gCost, heads_[static_cast<size_t>(slot)], static_cast<int16_t>(x), static_cast<int16_t>(y)});
    heads_[static_cast<size_t>(slot)] = static_cast<int32_t>(items_.size() - 1);
    full_[static_cast<size_t>(slot >> 6)] |= uint64_t{1} << (slot & 63);
    ++open;
  };
  // The first full bucket at or after `slot`, going round the ring.
  auto nextFull = [&](int32_t slot) {
    int32_t word = slot >> 6;
    uint64_t bits = full_[static_cast<size_t>(word)] & (~uint64_t{0} << (slot & 63));
    while (!bits) {
      word = (word + 1) & (kBuckets / 64 - 1);
      bits = full_[static_cast<size_t>(word)];
    }
    return word * 64 + std::countr_zero(bits);
  };

  items_.clear();
  g_[static_cast<size_t>(start)] = 0;
  from_[static_cast<size_t>(start)] = 8;
  int touched = 1;
  int32_t fNow = 0;
  {
    const int sx = start % w, sy = start / w;
    fNow = heuristic(sx, sy);
    push(start, 0, fNow, sx, sy);
  }
  bool found = false;
  while (open > 0) {
    int32_t slot = fNow & kMask;
    if (heads_[static_cast<size_t>(slot)] < 0) {
      const int32_t next = nextFull(slot);
      fNow += (next - slot) & kMask;
      slot = next;
    }
    const Item top = items_[static_cast<size_t>(heads_[static_cast<size_t>(slot)])];
    heads_[static_cast<size_t>(slot)] = top.next;
    if (top.next < 0) full_[static_cast<size_t>(slot >> 6)] &= ~(uint64_t{1} << (slot & 63));
    --open;
    const int32_t cur = top.node;
    const int32_t gCur = top.g;
    if (gCur != g_[static_cast<size_t>(cur)]) continue;  // a better route came since
    ++lastExpanded_;
    if (cur == goal) {
      found = true;
      break;
    }
    const uint8_t from = from_[static_cast<size_t>(cur)];
    const uint8_t parentConn = from < 8 ? g.connections(cur - offset[from]) : 0;
    for (unsigned bits = g.connections(cur) & ~kPrune[from][parentConn]; bits; bits &= bits - 1) {
      const int d = std::countr_zero(bits);
      const int32_t nb = cur + offset[d];
      int32_t& ngSlot = g_[static_cast<size_t>(nb)];
      const int32_t ng = gCur + cost[d];
      if (ng >= ngSlot) continue;
      touched += ngSlot == kUntouched;
      ngSlot = ng;
      from_[static_cast<size_t>(nb)] = static_cast<uint8_t>(d);
      const int nx = top.x + GridGraph::kDx[d], ny = top.y + GridGraph::kDy[d];
      push(nb, ng, ng + heuristic(nx, ny), nx, ny);
    }
  }
  // Empty the ring for the next search: only the buckets still marked hold anything.
  for (size_t word = 0; word < full_.size(); ++word) {
    for (uint64_t bits = full_[word]; bits; bits &= bits - 1)
      heads_[word * 64 + static_cast<size_t>(std::countr_zero(bits))] = -1;
    full_[word] = 0;
  }
  if (found) {
    lastCost_ = g_[static_cast<size_t>(goal)];
    for (int32_t i = goal;; i -= offset[from_[static_cast<size_t>(i)]]) {
      cells.push_back(i);
      if (i == start) break;
    }
    std::reverse(cells.begin(), cells.end());
  }
  // Every node touched went into the open list at least once.
  lastTouched_ = touched;
  for (const Item& item : items_) g_[static_cast<size_t>(item.node)] = kUntouched;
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
