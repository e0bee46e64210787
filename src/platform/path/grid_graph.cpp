/*
 * Keeps a walkable flag per cell and, derived from the flags, a byte per cell of the steps allowed
 * in eight directions. Reset and the Scan overloads rewrite all flags and then rebuild all
 * connections, while SetWalkable rebuilds only the cells its change can reach. Each such change
 * raises version_ once the connections match the flags again. The nearest-cell and line-of-sight
 * queries work from walkability, not from the connections.
 */
#include "platform/path/grid_graph.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace ws {

void GridGraph::Reset(int width, int height, float cellSize, Vector2 center) {
  assert(width > 0 && height > 0 && cellSize > 0 && "GridGraph: the size and cell size must be positive");
  assert(width <= kMaxSide && height <= kMaxSide && "GridGraph: at most kMaxSide cells a side");
  // Where asserts are compiled out, bad sizes still give a usable grid: a width of 0 becomes 1,
  // and so does a cell size of 0.
  width_ = std::clamp(width, 1, kMaxSide);
  height_ = std::clamp(height, 1, kMaxSide);
  cellSize_ = cellSize > 0 ? cellSize : 1;
  center_ = center;
  // The low corner of the grid, not a cell centre: 10 cells of size 2 centred on 0 start at -10.
  origin_ = {center.x - static_cast<float>(width_) * cellSize_ * 0.5f,
             center.y - static_cast<float>(height_) * cellSize_ * 0.5f};
  walkable_.assign(static_cast<size_t>(cellCount()), 1);
  connections_.assign(static_cast<size_t>(cellCount()), 0);
  RebuildConnections();
  ++version_;
}

// A point off the grid maps to an edge cell, so a caller that must tell the difference also asks
// IsInside.
GridCell GridGraph::CellAt(Vector2 p) const {
  int x = Mathf::FloorToInt((p.x - origin_.x) / cellSize_);
  int y = Mathf::FloorToInt((p.y - origin_.y) / cellSize_);
  return {std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1)};
}

void GridGraph::SetWalkable(GridCell c, bool walkable) {
  if (!Contains(c)) return;
  walkable_[static_cast<size_t>(IndexOf(c))] = walkable ? 1 : 0;
  // A flag feeds the cell's own byte and those of its eight neighbours, so this 3 by 3 block is
  // enough; the callee trims what hangs over the edge.
  RebuildConnections(c.x - 1, c.y - 1, c.x + 1, c.y + 1);
  ++version_;
}

void GridGraph::RebuildConnections() { RebuildConnections(0, 0, width_ - 1, height_ - 1); }

void GridGraph::RebuildConnections(int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_ - 1);
  y1 = std::min(y1, height_ - 1);
  const size_t w = static_cast<size_t>(width_);
  if (blockedRow_.size() != w) blockedRow_.assign(w, 0);
  for (int y = y0; y <= y1; ++y) {
    // Rows beyond the edge read as blocked.
    const uint8_t* row = &walkable_[static_cast<size_t>(y) * w];
    const uint8_t* up = y + 1 < height_ ? row + w : blockedRow_.data();
    const uint8_t* down = y > 0 ? row - w : blockedRow_.data();
    uint8_t* out = &connections_[static_cast<size_t>(y) * w];
    for (int x = x0; x <= x1; ++x) {
      const size_t i = static_cast<size_t>(x);
      const bool hasLeft = x > 0, hasRight = x + 1 < width_;
      // The bitwise & and the shifts below rely on flags being exactly 0 or 1. The hasLeft and
      // hasRight tests come first to keep reads within the row.
      const unsigned e = hasRight && row[i + 1], n = up[i], wv = hasLeft && row[i - 1], s = down[i];
      // A diagonal step needs both straight cells beside it: no squeezing past a corner.
      const unsigned ne = e & n & (hasRight && up[i + 1]), nw = wv & n & (hasLeft && up[i - 1]);
      const unsigned sw = wv & s & (hasLeft && down[i - 1]), se = e & s & (hasRight && down[i + 1]);
      // AStar takes bit d as a step in direction d, so this order must match kDx and kDy. With
      // only the east, north and north-east neighbours open, the byte is 1 + 2 + 16 = 19.
      const unsigned bits = e | n << 1 | wv << 2 | s << 3 | ne << 4 | nw << 5 | sw << 6 | se << 7;
      out[i] = row[i] ? static_cast<uint8_t>(bits) : uint8_t{0};
    }
  }
}

// Blocks the cells whose square, grown by the clearance, overlaps the shape. It only clears flags,
// so shapes add up, and the caller must rebuild the connections after the last one.
void GridGraph::MarkBlocked(const ObstacleShape& s, float clearance) {
  const float hs = cellSize_ * 0.5f + clearance;  // half size of a cell grown by the clearance
  const float eps = 1e-4f * cellSize_;            // touching is not overlapping
  float ex, ey, c = 1, sn = 0;
  if (s.kind == ObstacleShape::Kind::Box) {
    c = std::cos(s.angle * kDeg2Rad);
    sn = std::sin(s.angle * kDeg2Rad);
    // Half size of the turned box's upright bounds: half extents 2 by 1 at 90 degrees give 1 by 2.
    ex = std::fabs(c) * s.halfExtents.x + std::fabs(sn) * s.halfExtents.y;
    ey = std::fabs(sn) * s.halfExtents.x + std::fabs(c) * s.halfExtents.y;
  } else {
    ex = ey = s.radius;
  }
  if (ex <= 0 || ey <= 0) return;
  // Turns a span into cell indices, rounding outwards because the exact test follows. With origin
  // 0 and cell size 1, 2.2 to 4.1 gives 1.7 and 3.6, so cells 1 to 4.
  auto range = [&](float lo, float hi, float origin, int n, int& first, int& last) {
    first = std::max(0, static_cast<int>(std::floor((lo - origin) / cellSize_ - 0.5f)));
    last = std::min(n - 1, static_cast<int>(std::ceil((hi - origin) / cellSize_ - 0.5f)));
  };
  int xa, xb, ya, yb;
  range(s.center.x - ex - hs, s.center.x + ex + hs, origin_.x, width_, xa, xb);
  range(s.center.y - ey - hs, s.center.y + ey + hs, origin_.y, height_, ya, yb);
  const bool turned = s.kind == ObstacleShape::Kind::Box && std::fabs(sn) > 1e-6f;
  const float cellOnAxis = hs * (std::fabs(c) + std::fabs(sn));  // the cell's reach along a box axis
  for (int y = ya; y <= yb; ++y) {
    for (int x = xa; x <= xb; ++x) {
      Vector2 d = CellCenter({x, y}) - s.center;
      bool hit;
      if (s.kind == ObstacleShape::Kind::Circle) {
        // Distance from the circle's centre to the grown square, 0 on an axis where the centre
        // lies within its reach.
        float qx = std::max(std::fabs(d.x) - hs, 0.f), qy = std::max(std::fabs(d.y) - hs, 0.f);
        float r = s.radius - eps;
        // r is squared, so without the sign test a radius below eps would count as a positive one.
        hit = r > 0 && qx * qx + qy * qy < r * r;
      } else {
        hit = std::fabs(d.x) < ex + hs - eps && std::fabs(d.y) < ey + hs - eps;
        // The upright bounds of a turned box include empty corners; comparing along the box's own
        // two axes rules those out.
        if (hit && turned) {
          float du = std::fabs(d.x * c + d.y * sn), dv = std::fabs(-d.x * sn + d.y * c);
          hit = du < s.halfExtents.x + cellOnAxis - eps && dv < s.halfExtents.y + cellOnAxis - eps;
        }
      }
      if (hit) walkable_[static_cast<size_t>(y * width_ + x)] = 0;
    }
  }
}

void GridGraph::Scan(std::span<const ObstacleShape> obstacles, float clearance) {
  // Starts from an open grid, so cells closed earlier by SetWalkable or another scan do not carry
  // over.
  std::fill(walkable_.begin(), walkable_.end(), uint8_t{1});
  clearance = std::max(clearance, 0.f);
  for (const ObstacleShape& s : obstacles) MarkBlocked(s, clearance);
  RebuildConnections();
  ++version_;
}

void GridGraph::Scan(ObstacleSource& source, float clearance) {
  scratch_.clear();
  Rect area = bounds();
  float grow = std::max(clearance, 0.f);
  // An obstacle just outside the grid can still block edge cells through the clearance, so the
  // query area grows by it.
  area = {area.x - grow, area.y - grow, area.width + 2 * grow, area.height + 2 * grow};
  source.CollectObstacles(area, scratch_);
  Scan(std::span<const ObstacleShape>(scratch_), clearance);
}

void GridGraph::Scan(const std::function<bool(Rect cell)>& blocked) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Rect cell{origin_.x + static_cast<float>(x) * cellSize_, origin_.y + static_cast<float>(y) * cellSize_, cellSize_,
                cellSize_};
      walkable_[static_cast<size_t>(y * width_ + x)] = blocked(cell) ? 0 : 1;
    }
  RebuildConnections();
  ++version_;
}

bool GridGraph::NearestWalkable(Vector2 p, GridCell& out) const {
  const GridCell c = CellAt(p);
  if (IsWalkable(c)) {
    out = c;
    return true;
  }
  // Rings of cells around c, nearest first; a ring k away is at least k cells minus the
  // point's own offset from c's centre away, which bounds the search.
  const Vector2 cc = CellCenter(c);
  const float offset = std::max(std::fabs(p.x - cc.x), std::fabs(p.y - cc.y));
  float best = std::numeric_limits<float>::infinity();
  auto consider = [&](int x, int y) {
    if (!Walkable(x, y)) return;
    float d = (CellCenter({x, y}) - p).sqrMagnitude();
    if (d < best) {
      best = d;
      out = {x, y};
    }
  };
  const int maxRing = std::max(width_, height_);
  for (int r = 1; r <= maxRing; ++r) {
    for (int x = c.x - r; x <= c.x + r; ++x) {
      consider(x, c.y - r);
      consider(x, c.y + r);
    }
    for (int y = c.y - r + 1; y <= c.y + r - 1; ++y) {
      consider(c.x - r, y);
      consider(c.x + r, y);
    }
    // The first ring with a hit need not hold the nearest cell: from a cell centre, a corner of
    // ring 3 is 4.24 cells away, a straight cell of ring 4 only 4. A point far off the grid makes
    // this negative, and the sign test keeps its square from ending the search early.
    float nextRing = static_cast<float>(r + 1) * cellSize_ - offset;
    if (best < std::numeric_limits<float>::infinity() && nextRing > 0 && nextRing * nextRing >= best) return true;
  }
  return best < std::numeric_limits<float>::infinity();
}

bool GridGraph::NearestWalkablePoint(Vector2 p, Vector2& out) const {
  GridCell c;
  if (!NearestWalkable(p, c)) return false;
  // CellAt clamps, so a point outside can also map to c; only one truly inside is returned
  // unchanged.
  if (IsInside(p) && CellAt(p) == c) {
    out = p;
    return true;
  }
  // Stay a hair inside the cell, so that the point maps back to it.
  Vector2 cc = CellCenter(c);
  float h = cellSize_ * 0.49f;
  out = {std::clamp(p.x, cc.x - h, cc.x + h), std::clamp(p.y, cc.y - h, cc.y + h)};
  return true;
}

bool GridGraph::LineOfSight(Vector2 a, Vector2 b) const {
  if (!IsInside(a) || !IsInside(b)) return false;
  const float ax = (a.x - origin_.x) / cellSize_, ay = (a.y - origin_.y) / cellSize_;
  const float bx = (b.x - origin_.x) / cellSize_, by = (b.y - origin_.y) / cellSize_;
  GridCell cell = CellAt(a);
  const GridCell end = CellAt(b);
  int x = cell.x, y = cell.y;
  if (!Walkable(x, y)) return false;
  const float dx = bx - ax, dy = by - ay;
  const int stepX = dx > 0 ? 1 : -1, stepY = dy > 0 ? 1 : -1;
  const float inf = std::numeric_limits<float>::infinity();
  const float tDeltaX = dx != 0 ? 1.0f / std::fabs(dx) : inf;
  const float tDeltaY = dy != 0 ? 1.0f / std::fabs(dy) : inf;
  // The fraction of the segment at which x next crosses a cell border. From (0.5, 0.5) to (4.5,
  // 2.5) in cells, tMaxX is 0.125 and tMaxY 0.25, so x steps first.
  float tMaxX = dx != 0 ? (stepX > 0 ? static_cast<float>(x + 1) - ax : ax - static_cast<float>(x)) * tDeltaX : inf;
  float tMaxY = dy != 0 ? (stepY > 0 ? static_cast<float>(y + 1) - ay : ay - static_cast<float>(y)) * tDeltaY : inf;
  // Rounding could carry the walk past the end cell; the guard bounds the loop, and the last
  // comparison then returns false.
  int guard = std::abs(end.x - x) + std::abs(end.y - y) + 2;
  while ((x != end.x || y != end.y) && guard-- > 0) {
    if (std::fabs(tMaxX - tMaxY) <= 1e-5f * std::max(1.f, tMaxX)) {
      // Exactly through a corner: both cells beside it must be open.
      if (!Walkable(x + stepX, y) || !Walkable(x, y + stepY)) return false;
      x += stepX;
      y += stepY;
      tMaxX += tDeltaX;
      tMaxY += tDeltaY;
    } else if (tMaxX < tMaxY) {
      x += stepX;
      tMaxX += tDeltaX;
    } else {
      y += stepY;
      tMaxY += tDeltaY;
    }
    if (!Walkable(x, y)) return false;
  }
  return x == end.x && y == end.y;
}

}  // namespace ws
