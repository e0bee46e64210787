// What one frame shows, as flat drawing orders in back-to-front order: the scene walker
// writes them from the engine's objects, the renderer turns them into pixels. No SDL here.
//
// Coordinates are the engine's screen pixels: origin bottom-left, y up.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace ws {
struct RenderTarget;
}

namespace ws::app {

enum class DrawKind : uint8_t {
  Emoji,  ///< `text` holds the code points; `label` the caption shown without the emoji font
  Shape,  ///< `shape`, filled with `color`
  Text,   ///< `text` in DejaVu Sans at `fontPx`, placed in `rect` by `anchor`
  Line,   ///< from `from` to `to`, `lineWidth` pixels wide
  Target, ///< the pixels a camera drew into `target` (its pass of the list), over `rect`
};

enum class ShapeKind : uint8_t { Rect, RoundedRect, Circle, Ring, Triangle };

/// How much of a picture shows (interface images with a fill amount).
enum class FillKind : uint8_t { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };
/// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
/// Radial90: the corner it turns about, 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right.
/// Radial180 and Radial360: the side it starts from, 0 bottom, 1 left, 2 top, 3 right.
using FillOrigin = uint8_t;

enum class TextAlign : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// Clipping by a rectangular mask.
enum class MaskMode : uint8_t { None, VisibleInside, VisibleOutside };

struct DrawItem {
  DrawKind kind = DrawKind::Shape;
  Rect rect;                 ///< the item's box before rotation, screen pixels
  float rotation = 0;        ///< degrees, counter-clockwise about the box centre
  Color color = Color::white();  ///< tint; alpha already includes every group fade
  std::string_view text;     ///< emoji code points or a label's string; must outlive the frame
  std::string_view label;    ///< caption of an emoji drawn as a shape when the font is missing
  ShapeKind shape = ShapeKind::Rect;
  float cornerRadius = 0;    ///< RoundedRect corners, pixels
  float thickness = 0;       ///< Ring band, pixels
  FillKind fill = FillKind::None;
  float fillAmount = 1;      ///< 0..1
  FillOrigin fillOrigin = 0;
  bool fillClockwise = true;
  Rect uv{0, 0, 1, 1};       ///< part of an emoji or shape shown; beyond 0..1 it repeats
  float fontPx = 24;         ///< Text size in pixels
  bool bold = false;
  TextAlign anchor = TextAlign::MiddleCenter;
  bool wrap = true;          ///< Text breaks lines at spaces to fit the box width
  bool shrinkToFit = false;  ///< Text too wide for its box is drawn smaller (down to half size)
  Vector2 from, to;          ///< Line ends
  float lineWidth = 2;
  bool flipX = false;
  bool flipY = false;
  MaskMode mask = MaskMode::None;
  Rect maskRect;             ///< screen pixels
  const RenderTarget* target = nullptr;  ///< Target: which pass
};

struct TargetPass;

/// One frame's orders. Reused from frame to frame, so a steady frame allocates nothing.
struct DrawList {
  Color background = Color::Rgb(40, 44, 52);
  std::vector<DrawItem> items;
  /// Drawn into their targets first; only the first `targetCount` are in use.
  std::vector<TargetPass> targets;
  size_t targetCount = 0;
  void Clear();
  DrawItem& Add(DrawKind kind) {
    items.emplace_back();
    items.back().kind = kind;
    return items.back();
  }
};

/// What a camera with a render target shows, drawn into that target before the screen.
struct TargetPass {
  const RenderTarget* target = nullptr;
  int width = 0, height = 0;  ///< pixels
  DrawList list;
};

inline void DrawList::Clear() {
  items.clear();
  targetCount = 0;
}

}  // namespace ws::app
