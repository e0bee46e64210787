// Charts drawn as DrawList orders, so that the game's own renderer turns them into pictures
// (the balance report's PNGs): a panel with its axes, ticks, grid and labels, lines, bars,
// markers, rules across the plot and a legend. Coordinates of the data are the panel's own;
// the canvas keeps the texts alive for as long as the list is drawn.
//
//   ChartCanvas canvas(1200, 700, "Coins and gems over play time");
//   ChartPanel p{.xLabel = "play time (min)", .yLabel = "coins", .xMax = 180, .yMax = 5000};
//   p.lines.push_back({.name = "coins", .color = kBlue, .points = {...}, .steps = true});
//   canvas.Draw(p, {70, 60, 1100, 560});
//   renderer.Draw(canvas.list());
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/draw_list.h"
#include "platform/base/math.h"

namespace ws::app {

struct ChartLine {
  std::string name;
  Color color = Color::Rgb(40, 90, 200);
  std::vector<Vector2> points;
  float width = 3;
  bool steps = false;  ///< holds each value until the next point (a purse, a counter)
};

struct ChartBar {
  float x0 = 0, x1 = 1;  ///< data units
  float y = 0;           ///< from 0 up (or from `base`)
  float base = 0;
  Color color = Color::Rgb(40, 90, 200);
  std::string label;  ///< above the bar
};

struct ChartMark {
  float x = 0, y = 0;
  Color color = Color::Rgb(200, 60, 40);
  ShapeKind shape = ShapeKind::Circle;
  float size = 12;  ///< pixels
  std::string label;  ///< beside the mark
};

/// A line across the whole plot at one value (a target, a moment), or a shaded band from
/// `at` to `to` (a window).
struct ChartRule {
  bool vertical = true;
  float at = 0;
  Color color = Color::Rgb(120, 120, 120);
  std::string label;
  float width = 2;
  float to = 0;  ///< above `at`: a band
};

struct ChartLegend {
  std::string name;
  Color color;
  ShapeKind shape = ShapeKind::Rect;
};

struct ChartPanel {
  std::string title;
  std::string xLabel, yLabel;
  float xMin = 0, xMax = 1, yMin = 0, yMax = 1;
  /// One label per whole x from xMin (bars by name); empty: numbered ticks.
  std::vector<std::string> xCategories;
  /// One row label per whole y from 0 (a timeline of rows); empty: numbered ticks.
  std::vector<std::string> yCategories;
  std::vector<ChartRule> rules;
  std::vector<ChartBar> bars;
  std::vector<ChartLine> lines;
  std::vector<ChartMark> marks;
  std::vector<ChartLegend> legend;
};

/// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `ticks` parts.
float NiceStep(float span, int ticks);
/// `value` rounded up to a whole number of NiceStep(value, ticks).
float NiceCeiling(float value, int ticks);

class ChartCanvas {
 public:
  /// A white picture of w×h pixels with `title` across its top.
  ChartCanvas(int w, int h, std::string title);
  /// Draws one panel into `area` (pixels, origin bottom-left), the axes' labels inside it.
  void Draw(const ChartPanel& panel, Rect area);
  /// A line of text at the picture's foot (a note on how to read it).
  void Footnote(std::string text);

  const DrawList& list() const { return list_; }
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  std::string_view Keep(std::string text);
  void Text(std::string text, Rect box, TextAlign anchor, float px, Color color, bool bold = false);
  void Line(Vector2 from, Vector2 to, Color color, float width);
  void Box(Rect box, Color color, ShapeKind shape = ShapeKind::Rect);

  int w_, h_;
  DrawList list_;
  // The list's views point into it: a deque keeps them valid as it grows, and it stays in place
  // when the canvas moves.
  std::unique_ptr<std::deque<std::string>> texts_ = std::make_unique<std::deque<std::string>>();
};

}  // namespace ws::app
