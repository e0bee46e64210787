/*
 * Builds and resizes ARGB pixel buffers in memory. Discs and triangles go through one sampler that
 * counts how many points of each pixel a shape test accepts. Resizing works out the weights of
 * each axis first, then filters rows and columns one after the other in premultiplied alpha.
 * Nothing here keeps state between calls, so a result depends on the arguments alone.
 */
#include "app/raster.h"

#include <algorithm>
#include <cmath>

namespace ws::app {

// Negative sizes become 0, so the buffer holds exactly w * h pixels and an empty picture has an
// empty vector.
Pixels MakePixels(int w, int h, uint32_t fill) {
  Pixels p;
  p.w = std::max(0, w);
  p.h = std::max(0, h);
  p.argb.assign(static_cast<size_t>(p.w) * static_cast<size_t>(p.h), fill);
  return p;
}

namespace {

// 4×4 samples per pixel: smooth edges at every size, cheap at the sizes we bake.
template <class Inside>
Pixels Coverage(int w, int h, uint32_t rgb, Inside inside) {
  Pixels p = MakePixels(w, h);
  constexpr int kSub = 4;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx)
          hits += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSub,
                         static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSub);
      // Eight of the 16 samples inside give 8 * 255 / 16 = 127; a pixel with no hit keeps the
      // transparent 0 from MakePixels.
      uint32_t a = static_cast<uint32_t>(hits * 255 / (kSub * kSub));
      if (a) p.argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = (a << 24) | (rgb & 0xFFFFFF);
    }
  }
  return p;
}

}  // namespace

// Tests points against the outer ellipse and then, for a ring, against an inner one smaller by
// `ring` on each side: w = 10 and ring = 3 give radii 5 and 2. A ring that reaches the centre on
// either axis leaves no hole, which also avoids dividing by a zero inner radius.
Pixels Ellipse(int w, int h, uint32_t rgb, float ring) {
  const float rx = static_cast<float>(w) * 0.5f, ry = static_cast<float>(h) * 0.5f;
  const float ix = std::max(0.f, rx - ring), iy = std::max(0.f, ry - ring);
  return Coverage(w, h, rgb, [&](float x, float y) {
    float fx = (x - rx) / rx, fy = (y - ry) / ry;
    if (fx * fx + fy * fy > 1.0f) return false;
    if (ring <= 0 || ix <= 0 || iy <= 0) return true;
    float gx = (x - rx) / ix, gy = (y - ry) / iy;
    return gx * gx + gy * gy > 1.0f;
  });
}

Pixels Triangle(int w, int h, uint32_t rgb) {
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  return Coverage(w, h, rgb, [&](float x, float y) {
    // At y = H / 2 this is W / 4 to each side, so that row is half as wide as the base.
    float half = W * 0.5f * (y / H);  // rows run top to bottom: the apex is row 0
    return std::fabs(x - W * 0.5f) <= half;
  });
}

namespace {

// One axis of an area filter: for each output sample, the source samples it covers and
// their weights.
struct Tap {
  int first = 0;
  std::vector<float> weights;
};

std::vector<Tap> Taps(int srcLen, int dstLen) {
  std::vector<Tap> taps(static_cast<size_t>(dstLen));
  const double scale = static_cast<double>(srcLen) / dstLen;
  for (int i = 0; i < dstLen; ++i) {
    Tap& t = taps[static_cast<size_t>(i)];
    if (scale >= 1.0) {
      // Shrinking weighs each source sample by the share of [a, b) it covers. From 5 samples to 2
      // the scale is 2.5: output 0 spans 0 to 2.5 and gets weights 0.4, 0.4 and 0.2, which add up
      // to 1.
      double a = i * scale, b = (i + 1) * scale;
      t.first = static_cast<int>(std::floor(a));
      int last = std::min(srcLen - 1, static_cast<int>(std::ceil(b)) - 1);
      for (int s = t.first; s <= last; ++s) {
        double lo = std::max<double>(a, s), hi = std::min<double>(b, s + 1);
        t.weights.push_back(static_cast<float>((hi - lo) / scale));
      }
    } else {  // enlarging: linear between the two nearest samples
      // Sample centres sit at half positions: from 2 samples to 4, output 1 lands at c = 0.25, so
      // source 0 weighs 0.75 and source 1 weighs 0.25.
      double c = (i + 0.5) * scale - 0.5;
      int s0 = std::clamp(static_cast<int>(std::floor(c)), 0, srcLen - 1);
      int s1 = std::min(srcLen - 1, s0 + 1);
      float f = static_cast<float>(std::clamp(c - s0, 0.0, 1.0));
      t.first = s0;
      t.weights = {1 - f};
      if (s1 != s0) t.weights.push_back(f);
    }
  }
  return taps;
}

}  // namespace

Pixels Resize(const Pixels& src, int w, int h) {
  if (src.empty() || w <= 0 || h <= 0) return MakePixels(std::max(0, w), std::max(0, h));
  if (w == src.w && h == src.h) return src;
  // Premultiplied floats, horizontal pass then vertical pass.
  const size_t sw = static_cast<size_t>(src.w);
  // Four floats a pixel: alpha from 0 to 1, then red, green and blue times alpha, so transparent
  // pixels add no colour to their neighbours.
  std::vector<float> pre(sw * static_cast<size_t>(src.h) * 4);
  for (size_t i = 0; i < src.argb.size(); ++i) {
    uint32_t c = src.argb[i];
    float a = static_cast<float>(c >> 24) / 255.f;
    pre[i * 4 + 0] = a;
    pre[i * 4 + 1] = static_cast<float>((c >> 16) & 255) * a;
    pre[i * 4 + 2] = static_cast<float>((c >> 8) & 255) * a;
    pre[i * 4 + 3] = static_cast<float>(c & 255) * a;
  }
  auto tx = Taps(src.w, w), ty = Taps(src.h, h);
  const size_t dw = static_cast<size_t>(w);
  // Has the new width but still the old height; the vertical pass reads it with a stride of dw.
  std::vector<float> mid(dw * static_cast<size_t>(src.h) * 4, 0.f);
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < w; ++x) {
      const Tap& t = tx[static_cast<size_t>(x)];
      float* out = &mid[(static_cast<size_t>(y) * dw + static_cast<size_t>(x)) * 4];
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const float* in = &pre[(static_cast<size_t>(y) * sw + static_cast<size_t>(t.first) + k) * 4];
        for (int c = 0; c < 4; ++c) out[c] += in[c] * t.weights[k];
      }
    }
  Pixels dst = MakePixels(w, h);
  for (int y = 0; y < h; ++y) {
    const Tap& t = ty[static_cast<size_t>(y)];
    for (int x = 0; x < w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const float* in = &mid[((static_cast<size_t>(t.first) + k) * dw + static_cast<size_t>(x)) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += in[c] * t.weights[k];
      }
      float a = std::clamp(acc[0], 0.f, 1.f);
      // Alpha this low would round to 0, and skipping it also keeps the division by `a` below from
      // meeting zero.
      if (a <= 0.5f / 255.f) continue;
      auto channel = [&](float v) { return static_cast<uint32_t>(std::clamp(std::lround(v / a), 0L, 255L)); };
      dst.argb[static_cast<size_t>(y) * dw + static_cast<size_t>(x)] =
          (static_cast<uint32_t>(std::lround(a * 255)) << 24) | (channel(acc[1]) << 16) | (channel(acc[2]) << 8) |
          channel(acc[3]);
    }
  }
  return dst;
}

Pixels TrimToSquare(const Pixels& src) {
  int x0 = src.w, y0 = src.h, x1 = -1, y1 = -1;
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x)
      if (src.at(x, y) >> 24) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  // x1 is still -1 when no pixel had any alpha.
  if (x1 < 0) return MakePixels(0, 0);
  const int cw = x1 - x0 + 1, ch = y1 - y0 + 1, side = std::max(cw, ch);
  Pixels out = MakePixels(side, side);
  // An odd remainder goes to the right or bottom: 3 columns in a side of 6 start at 1.
  const int ox = (side - cw) / 2, oy = (side - ch) / 2;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x)
      out.argb[static_cast<size_t>(y + oy) * static_cast<size_t>(side) + static_cast<size_t>(x + ox)] = src.at(x0 + x, y0 + y);
  return out;
}

// Zero, negative and NaN sizes give 0, which the renderer takes as nothing to draw; a tiny
// positive size still gives 1.
int QuantizeSize(float px) {
  if (!(px > 0)) return 0;
  if (px <= 24.5f) return std::max(1, static_cast<int>(std::lround(px)));
  constexpr double kStep = 1.03;
  // The nearest whole number of 3 % steps above 24: 100 px is 48.28 steps, so k = 48 and the size
  // becomes 99.
  double k = std::round(std::log(px / 24.0) / std::log(kStep));
  return static_cast<int>(std::lround(24.0 * std::pow(kStep, k)));
}

}  // namespace ws::app
