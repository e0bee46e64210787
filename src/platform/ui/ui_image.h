// Image: a sprite over the element's rectangle, with a fill amount; RawImage: a texture with a
// texture rectangle (scrolled by moving `uvRect`).
#pragma once

#include <memory>

#include "platform/base/math.h"
#include "platform/media/sprite.h"
#include "platform/ui/ui_graphic.h"

namespace ws {

struct RenderTarget;

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  const Sprite* sprite = nullptr;  // null: a plain rectangle of `color`
  /// The shown part of the picture, 0 to 1 (stored as set; drawn clamped). 1 shows all of it,
  /// whatever the method.
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  /// Radial90: the corner 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right.
  /// Radial180 and Radial360: the side 0 bottom, 1 left, 2 top, 3 right.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;  // draw the sprite at its own aspect ratio, centred

  /// Sizes the rectangle to the sprite's native size (keeps the anchors).
  void SetNativeSize();
  GraphicKind kind() const override { return GraphicKind::Image; }
};

class RawImage : public Graphic {
 public:
  const Sprite* texture = nullptr;
  /// A camera's render target to show instead of `texture` (the minimap); the front end links
  /// the two by the target.
  std::shared_ptr<RenderTarget> renderTarget;
  Rect uvRect{0, 0, 1, 1};  // texture coordinates; outside 0..1 the texture repeats

  GraphicKind kind() const override { return GraphicKind::RawImage; }
};

}  // namespace ws
