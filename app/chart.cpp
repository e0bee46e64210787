/*
 * Turns panels given in data units into a flat list of draw orders in pixels, with y growing
 * upwards. ChartCanvas::Draw works out the plot's rectangle and scale, then appends grid, rules,
 * bars, lines, marks, axes and legend in that order, so that later items lie over earlier ones.
 * Each call adds to the same list, so a canvas can hold several panels. Strings are stored in the
 * canvas first, because the items hold only views of them.
 */
#include "app/chart.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <fmt/format.h>

namespace ws::app {
namespace {

const Color kInk = Color::Rgb(40, 40, 48);
const Color kGrid = Color::Rgb(225, 228, 234);
const Color kAxis = Color::Rgb(90, 90, 100);
constexpr float kTickPx = 16;
constexpr float kLabelPx = 18;

std::string TickText(float v, float step) {
  if (step >= 1 || std::fabs(v) < 1e-6f) return fmt::format("{:.0f}", v);
  return fmt::format("{:.{}f}", v, step >= 0.1f ? 1 : 2);
}

}  // namespace

float NiceStep(float span, int ticks) {
  if (!(span > 0) || ticks <= 0) return 1;
  const float raw = span / static_cast<float>(ticks);
  // For a span of 180 and 8 ticks, raw is 22.5 and power is 10; steps of 10 and 20 are too small,
  // so the result is 50. Rounding up gives fewer parts than asked for rather than more.
  const float power = std::pow(10.f, std::floor(std::log10(raw)));
  for (float m : {1.f, 2.f, 5.f})
    if (raw <= m * power) return m * power;
  return 10 * power;
}

float NiceCeiling(float value, int ticks) {
  if (!(value > 0)) return 1;
  const float step = NiceStep(value, ticks);
  // The small slack keeps a value that is already a multiple from gaining a step through float
  // rounding. With 5 ticks, 4200 has a step of 1000 and becomes 5000.
  return std::ceil(value / step - 1e-4f) * step;
}

ChartCanvas::ChartCanvas(int w, int h, std::string title) : w_(w), h_(h) {
  list_.background = Color::white();
  Text(std::move(title), {20, static_cast<float>(h) - 50, static_cast<float>(w) - 40, 40}, TextAlign::MiddleCenter, 28, kInk, true);
}

std::string_view ChartCanvas::Keep(std::string text) { return texts_->emplace_back(std::move(text)); }

void ChartCanvas::Text(std::string text, Rect box, TextAlign anchor, float px, Color color, bool bold) {
  if (text.empty()) return;
  const std::string_view kept = Keep(std::move(text));
  DrawItem& t = list_.Add(DrawKind::Text);
  t.text = kept;
  t.rect = box;
  t.anchor = anchor;
  t.fontPx = px;
  t.color = color;
  t.bold = bold;
  t.wrap = false;
}

void ChartCanvas::Line(Vector2 from, Vector2 to, Color color, float width) {
  DrawItem& l = list_.Add(DrawKind::Line);
  l.from = from;
  l.to = to;
  l.color = color;
  l.lineWidth = width;
}

void ChartCanvas::Box(Rect box, Color color, ShapeKind shape) {
  DrawItem& s = list_.Add(DrawKind::Shape);
  s.rect = box;
  s.color = color;
  s.shape = shape;
}

void ChartCanvas::Footnote(std::string text) {
  Text(std::move(text), {20, 8, static_cast<float>(w_) - 40, 24}, TextAlign::MiddleLeft, 15, kAxis);
}

void ChartCanvas::Draw(const ChartPanel& p, Rect area) {
  // The plot leaves room for the tick labels on the left, the axis label under it and the
  // panel's title and legend above it.
  // Category names (shops) may be longer than any tick label: the plot starts after the longest.
  size_t longestName = 0;
  for (const std::string& c : p.yCategories) longestName = std::max(longestName, c.size());
  // 8.6 pixels is an estimate for one byte of a name: 10 bytes reserve 102 pixels, while short
  // names fall back to the minimum of 78.
  const float left = area.x + std::max(78.0f, 16 + 8.6f * static_cast<float>(longestName)), bottom = area.y + 56;
  const float right = area.xMax() - 16, top = area.yMax() - (p.title.empty() ? 34 : 62);
  const Rect plot{left, bottom, right - left, top - bottom};
  // The floor avoids a division by zero when a range is empty. The maxima must not lie below the
  // minima, since std::clamp needs ordered bounds; it puts values outside the range on the plot's
  // border.
  const float xSpan = std::max(p.xMax - p.xMin, 1e-6f), ySpan = std::max(p.yMax - p.yMin, 1e-6f);
  auto X = [&](float v) { return plot.x + (std::clamp(v, p.xMin, p.xMax) - p.xMin) / xSpan * plot.width; };
  auto Y = [&](float v) { return plot.y + (std::clamp(v, p.yMin, p.yMax) - p.yMin) / ySpan * plot.height; };

  Text(p.title, {area.x, area.yMax() - 30, area.width, 28}, TextAlign::MiddleLeft, 21, kInk, true);
  // Grid and ticks.
  if (p.yCategories.empty()) {
    const float step = NiceStep(ySpan, 5);
    // Starts at the first multiple of the step inside the range (yMin 3 with step 5 starts at 5).
    // The slack at the end keeps the tick at yMax when repeated additions overshoot it slightly.
    for (float v = std::ceil(p.yMin / step) * step; v <= p.yMax + step * 1e-3f; v += step) {
      Line({plot.x, Y(v)}, {plot.xMax(), Y(v)}, kGrid, 1);
      Text(TickText(v, step), {area.x, Y(v) - 10, 70, 20}, TextAlign::MiddleRight, kTickPx, kAxis);
    }
  } else {
    for (size_t i = 0; i < p.yCategories.size(); ++i) {
      // Rows count from 0 whatever yMin is, so the panel's range must cover 0 to the last index,
      // or the outer rows fall together on the border.
      const float y = Y(static_cast<float>(i));
      Line({plot.x, y}, {plot.xMax(), y}, kGrid, 1);
      Text(p.yCategories[i], {area.x, y - 10, plot.x - area.x - 8, 20}, TextAlign::MiddleRight, kTickPx, kInk);
    }
  }
  if (p.xCategories.empty()) {
    const float step = NiceStep(xSpan, 8);
    for (float v = std::ceil(p.xMin / step) * step; v <= p.xMax + step * 1e-3f; v += step) {
      Line({X(v), plot.y}, {X(v), plot.yMax()}, kGrid, 1);
      Text(TickText(v, step), {X(v) - 40, plot.y - 26, 80, 20}, TextAlign::MiddleCenter, kTickPx, kAxis);
    }
  } else {
    for (size_t i = 0; i < p.xCategories.size(); ++i) {
      // Category i fills the unit from xMin + i to xMin + i + 1, with its name in the middle.
      // `room` equals that unit only if xMax is xMin plus the number of categories.
      const float x = X(p.xMin + static_cast<float>(i) + 0.5f);
      const float room = plot.width / static_cast<float>(p.xCategories.size());
      DrawItem& t = list_.Add(DrawKind::Text);
      t.text = Keep(p.xCategories[i]);
      t.rect = {x - room / 2, plot.y - 28, room, 24};
      t.fontPx = kTickPx - 2;
      t.color = kInk;
      t.wrap = false;
      t.shrinkToFit = true;
    }
  }
  int ruleLane = 0;
  for (const ChartRule& r : p.rules) {
    if (r.vertical) {
      // `to` is clamped too, so a band wholly beyond the right edge has no width and is drawn as a
      // line on the border.
      const float x = X(r.at), x1 = r.to > r.at ? X(r.to) : x;
      if (x1 > x) Box({x, plot.y, x1 - x, plot.height}, r.color.WithAlpha(0.18f));
      else Line({x, plot.y}, {x, plot.yMax()}, r.color, r.width);
      // Labels step down the plot so that rules close together keep theirs apart; near the
      // right edge a label reads leftwards.
      const float y = plot.yMax() - 22 - 20 * static_cast<float>(ruleLane++ % 4);
      const bool leftwards = x1 + 260 > plot.xMax();
      Text(r.label, {leftwards ? x - 264 : x1 + 4, y, 260, 20}, leftwards ? TextAlign::MiddleRight : TextAlign::MiddleLeft,
           kTickPx - 1, r.color, true);
    } else {
      Line({plot.x, Y(r.at)}, {plot.xMax(), Y(r.at)}, r.color, r.width);
      Text(r.label, {plot.xMax() - 330, Y(r.at) + 2, 326, 20}, TextAlign::LowerRight, kTickPx - 1, r.color, true);
    }
  }
  for (const ChartBar& b : p.bars) {
    const float x0 = X(b.x0), x1 = X(b.x1), y0 = Y(b.base), y1 = Y(b.y);
    // Taking min and max lets a bar hang below its base, and the one-pixel minimum keeps a very
    // narrow one visible.
    Box({x0, std::min(y0, y1), std::max(1.f, x1 - x0), std::fabs(y1 - y0)}, b.color);
    Text(b.label, {(x0 + x1) / 2 - 60, std::max(y0, y1) + 2, 120, 20}, TextAlign::LowerCenter, kTickPx - 2, kInk);
  }
  for (const ChartLine& l : p.lines)
    for (size_t i = 1; i < l.points.size(); ++i) {
      const Vector2 a = l.points[i - 1], b = l.points[i];
      if (l.steps) {
        // From (0, 100) to (5, 40) this runs level at 100 up to x = 5, then drops to 40.
        Line({X(a.x), Y(a.y)}, {X(b.x), Y(a.y)}, l.color, l.width);
        Line({X(b.x), Y(a.y)}, {X(b.x), Y(b.y)}, l.color, l.width);
      } else {
        Line({X(a.x), Y(a.y)}, {X(b.x), Y(b.y)}, l.color, l.width);
      }
    }
  // A mark's label goes beside it, or above or below when the lane beside is taken by the
  // label of a mark just before on the same row.
  std::map<std::pair<int, int>, float> laneEnds;  // (row in pixels, lane) -> right end of its last label
  for (const ChartMark& m : p.marks) {
    const Vector2 c{X(m.x), Y(m.y)};
    Box({c.x - m.size / 2 - 1.5f, c.y - m.size / 2 - 1.5f, m.size + 3, m.size + 3}, Color::white(), m.shape);
    Box({c.x - m.size / 2, c.y - m.size / 2, m.size, m.size}, m.color, m.shape);
    if (m.label.empty()) continue;
    // The width is an estimate per byte. With a 12-pixel mark at x 100, a 10-byte label runs from
    // 109 to 184; a mark at 150 on the same row would start at 159, so it takes lane 1, 17 pixels
    // up. A lane remembers only its last label, so a row's marks should come left to right. The
    // fifth lane is used without a check.
    const float start = c.x + m.size / 2 + 3, width = 7.5f * static_cast<float>(m.label.size());
    static constexpr float kLaneOffset[] = {0, 17, -17, 34, -34};
    int lane = 0;
    while (lane < 4 && laneEnds.count({static_cast<int>(c.y), lane}) && laneEnds[{static_cast<int>(c.y), lane}] > start) ++lane;
    laneEnds[{static_cast<int>(c.y), lane}] = start + width;
    const float shift = lane == 0 ? 0 : m.size / 2 + 2;
    Text(m.label, {start - shift, c.y - 9 + kLaneOffset[lane], 200, 18}, TextAlign::MiddleLeft, kTickPx - 3, kInk);
  }
  // Axes over the data, their labels outside the plot.
  Line({plot.x, plot.y}, {plot.xMax(), plot.y}, kAxis, 2);
  Line({plot.x, plot.y}, {plot.x, plot.yMax()}, kAxis, 2);
  Text(p.xLabel, {plot.x, area.y + 2, plot.width, 24}, TextAlign::MiddleCenter, kLabelPx, kInk);
  Text(p.yLabel, {area.x, plot.yMax() + 4, 400, 24}, TextAlign::MiddleLeft, kLabelPx, kInk);
  // The legend along the top right, one swatch and name after another.
  float x = plot.xMax();
  // Entries are placed from the right edge leftwards, so going through them backwards leaves them
  // reading in the given order.
  for (auto it = p.legend.rbegin(); it != p.legend.rend(); ++it) {
    const float width = 24 + 8.6f * static_cast<float>(it->name.size());
    x -= width + 14;
    Box({x, plot.yMax() + 10, 16, 16}, it->color, it->shape);
    Text(it->name, {x + 22, plot.yMax() + 6, width, 24}, TextAlign::MiddleLeft, kTickPx, kInk);
  }
}

}  // namespace ws::app
