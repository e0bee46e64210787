// Pictures made on the CPU before they become textures: anti-aliased discs, box-filtered
// resizes of the 109-pixel emoji, trimming. Plain pixel buffers, no SDL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ws::app {

/// Straight-alpha pixels, 0xAARRGGBB, rows top to bottom.
struct Pixels {
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
  bool empty() const { return w <= 0 || h <= 0; }
  uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; }
};

Pixels MakePixels(int w, int h, uint32_t fill = 0);

/// An ellipse filling a w×h box in one colour (0xRRGGBB), edges anti-aliased; with a
/// `ring` thickness in pixels, only a band of that width along its edge.
Pixels Ellipse(int w, int h, uint32_t rgb, float ring = 0);

/// A triangle pointing up, its base along the bottom of the w×h box.
Pixels Triangle(int w, int h, uint32_t rgb);

/// Resized to w×h with an area filter in premultiplied alpha (no dark fringes).
Pixels Resize(const Pixels& src, int w, int h);

/// Cropped to the pixels with any alpha, then centred in a transparent square.
Pixels TrimToSquare(const Pixels& src);

/// Sizes a baked picture may take: every pixel up to 24, then steps of about 3 %, so that a
/// growing or shrinking element reuses a few textures instead of baking one per frame.
int QuantizeSize(float px);

}  // namespace ws::app
