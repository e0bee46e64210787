/*
 * Turns draw lists into SDL calls, first for each camera's target texture and then for the screen.
 * Every item passes from DrawItems through DrawClipped, which sets the clip rectangle, to DrawOne,
 * which picks the method for its kind. Pictures, shapes and labels are baked once per key into
 * cache_ and copied from there, while texts with digits are put together from atlas glyphs. Item
 * coordinates have y running up, so outH_ must hold the height of the surface being drawn before
 * any item is. fillBlending_ and each baked entry's `blending` mirror the modes SDL holds and have
 * to change along with them.
 */
#include "app/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "app/utf8.h"

namespace ws::app {

namespace {

// Bigger pictures are baked at this size and scaled: a full-screen emoji is rare.
constexpr int kMaxBake = 512;

// Out-of-range values are clamped and halves round up: 0.5 becomes 127.5 and then 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.f), 0L, 255L)); }
uint32_t Rgb(const Color& c) {
  return (static_cast<uint32_t>(ToByte(c.r)) << 16) | (static_cast<uint32_t>(ToByte(c.g)) << 8) | ToByte(c.b);
}
int Round(float v) { return static_cast<int>(std::lround(v)); }

// A radial fill of 1 or more counts as not radial, so a complete picture takes the ordinary copy
// instead of a triangle fan.
bool IsRadial(const DrawItem& item) {
  return (item.fill == FillKind::Radial90 || item.fill == FillKind::Radial180 || item.fill == FillKind::Radial360) &&
         item.fillAmount < 1;
}
bool FullUv(const Rect& uv) { return uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1; }

// Both helpers rely on the enum listing three columns per row: value 5 gives column 2 and row 1,
// the middle right.
int HorizontalAlign(TextAlign a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int VerticalAlign(TextAlign a) { return static_cast<int>(a) / 3; }    // 0 top, 1 middle, 2 bottom

// Turns p about c counter-clockwise with y running up: 90 degrees takes the point one unit right
// of c to one unit above it. The flip to SDL's downward y must come after this.
Vector2 Rotate(Vector2 p, Vector2 c, float degrees) {
  if (degrees == 0) return p;
  float s = std::sin(degrees * kDeg2Rad), co = std::cos(degrees * kDeg2Rad);
  Vector2 d = p - c;
  return {c.x + d.x * co - d.y * s, c.y + d.x * s + d.y * co};
}

// Boxes that only touch count as apart; `out` is then left as it was.
bool Intersect(const Rect& a, const Rect& b, Rect& out) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  if (x1 <= x0 || y1 <= y0) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// A calm colour per emoji, so that the shapes drawn without the emoji font tell apart.
Color FallbackColor(std::string_view text) {
  // An FNV-1a hash of the bytes, so the same text gets the same colour in every run.
  uint32_t h = 2166136261u;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // The hue in sixths of the colour wheel, from 0 to just under 6. A hash remainder of 90 gives
  // 1.5, so x is 0.5 and the switch picks r = 0.5, g = 1, b = 0.
  float hue = static_cast<float>(h % 360) / 60.f;
  float x = 1 - std::fabs(std::fmod(hue, 2.f) - 1);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
  }
  // Squeezes the channels into 0.35 to 0.8, neither near black nor near white, so the white
  // caption stays readable on the tile.
  return {0.35f + 0.45f * r, 0.35f + 0.45f * g, 0.35f + 0.45f * b, 1};
}

}  // namespace

// One ASCII digit is enough. A label is baked per whole text, so a running counter would bake a
// new one at each value; from the atlas it reuses the same few glyphs.
bool Renderer::UsesAtlas(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Renderer::Renderer(SDL_Renderer* renderer, const FontPaths& fonts)
    : r_(renderer), fonts_(fonts, stats_), cache_(renderer, stats_), atlas_(renderer, fonts_, stats_) {
  // The largest fan, a rounded DrawPolygon, takes 1 + 4 * 7 = 29 vertices and 84 indices, so these
  // buffers are reused from item to item without growing.
  vertices_.reserve(64);
  indices_.reserve(192);
  lines_.reserve(16);
}

// Destroys textures that belong to the SDL renderer passed in, so that renderer must outlive this
// object.
Renderer::~Renderer() { DropTargets(); }

// Drops what lives on the device; pictures and targets are made again when next drawn. The widths
// TextWidth remembers stay, as they do not depend on any texture.
void Renderer::DeviceReset() {
  cache_.Clear();
  atlas_.DeviceReset();
  DropTargets();
  ++stats_.deviceResets;
}

void Renderer::DropTargets() {
  for (auto& [target, t] : targets_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  targets_.clear();
}

void Renderer::Draw(const DrawList& list) {
  ++frame_;
  cache_.BeginFrame(frame_);
  // Each camera's target first, so that the screen's items can show them.
  for (size_t i = 0; i < list.targetCount; ++i) {
    const TargetPass& pass = list.targets[i];
    SDL_Texture* texture = TargetTexture(pass.target, pass.width, pass.height);
    if (!texture || SDL_SetRenderTarget(r_, texture) != 0) continue;
    // DrawItems and everything below it flip y with outH_, so both sizes must be those of the
    // target before its pass begins.
    outW_ = pass.width;
    outH_ = pass.height;
    DrawItems(pass.list);
    SDL_SetRenderTarget(r_, nullptr);
  }
  // TargetTexture stamps the frame on each use: a target last drawn in frame 10 is destroyed in
  // frame 130. The entry goes together with its texture, so DrawTarget never finds a dangling
  // pointer.
  std::erase_if(targets_, [this](auto& entry) {  // a target no camera draws any more
    if (entry.second.frame + 120 > frame_) return false;
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    return true;
  });
  // Asked each frame, after the render target is back to the window, so a resized window is
  // followed at once and the sizes left by the last target are replaced.
  SDL_GetRendererOutputSize(r_, &outW_, &outH_);
  DrawItems(list);
}

// Returns the camera's texture, made anew when its size changes. A failed creation leaves a null
// entry that is tried again on the next call, and Draw skips the pass meanwhile.
SDL_Texture* Renderer::TargetTexture(const RenderTarget* target, int w, int h) {
  if (!target || w <= 0 || h <= 0) return nullptr;
  Target& t = targets_[target];
  t.frame = frame_;
  if (t.texture && (t.w != w || t.h != h)) {
    SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
  }
  if (!t.texture) {
    t.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    t.w = w;
    t.h = h;
    // The alpha that DrawTarget sets on the texture only fades it in a blending mode.
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  }
  return t.texture;
}

// Shows the part of a camera's picture that uv selects, and nothing if the target has no texture.
// The upper half, uv.y = 0.5 with height 0.5, has yMax = 1 and so starts at texture row 0. The
// source keeps at least one texel each way, however thin the uv.
void Renderer::DrawTarget(const DrawItem& item) {
  auto it = targets_.find(item.target);
  if (it == targets_.end() || !it->second.texture) return;
  const Target& t = it->second;
  const Box b = ToSdl(item.rect);
  // The texture's rows run top to bottom; v runs up.
  const SDL_Rect src{Round(item.uv.x * static_cast<float>(t.w)), Round((1 - item.uv.yMax()) * static_cast<float>(t.h)),
                     std::max(1, Round(item.uv.width * static_cast<float>(t.w))),
                     std::max(1, Round(item.uv.height * static_cast<float>(t.h)))};
  const SDL_FRect dst{b.x, b.y, b.w, b.h};
  SDL_SetTextureColorMod(t.texture, ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b));
  SDL_SetTextureAlphaMod(t.texture, ToByte(item.color.a));
  SDL_RenderCopyF(r_, t.texture, &src, &dst);
}

void Renderer::DrawItems(const DrawList& list) {
  SDL_RenderSetClipRect(r_, nullptr);
  const Color& bg = list.background;
  SDL_SetRenderDrawColor(r_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
  SDL_RenderClear(r_);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  // Set together with the call above, whatever the last pass left, since FillBlend and BlendShapes
  // skip the SDL call when this flag already matches.
  fillBlending_ = true;
  stats_.unblended = 0;
  // List order is paint order: later items cover earlier ones. Items whose alpha would round to 0
  // are passed over.
  for (const DrawItem& item : list.items)
    if (item.color.a > 0.5f / 255.f) DrawClipped(item);
  SDL_RenderSetClipRect(r_, nullptr);
  stats_.itemsDrawn = list.items.size();
}

void Renderer::DrawClipped(const DrawItem& item) {
  // What shows of the box: a straight fill cuts it, a mask keeps its inside or its outside.
  Rect visible{-1e9f, -1e9f, 2e9f, 2e9f};
  // Stays false for a full or absent fill, so the item is drawn without a clip and rotated corners
  // outside its box are kept.
  bool cut = false;
  if (item.fill == FillKind::Horizontal || item.fill == FillKind::Vertical) {
    float amount = Mathf::Clamp01(item.fillAmount);
    if (amount <= 0) return;
    if (amount < 1) {
      cut = true;
      visible = item.rect;
      if (item.fill == FillKind::Horizontal) {
        visible.width = item.rect.width * amount;
        // Origin 1 keeps the far end: a box from 0 to 100 at amount 0.25 shows 75 to 100. Vertical
        // fills do the same with the top.
        if (item.fillOrigin == 1) visible.x = item.rect.xMax() - visible.width;
      } else {
        visible.height = item.rect.height * amount;
        if (item.fillOrigin == 1) visible.y = item.rect.yMax() - visible.height;
      }
    }
  }
  auto drawIn = [&](const Rect& engineRect) {
    int x0 = Round(engineRect.x), x1 = Round(engineRect.xMax());
    // The upper edge in engine space becomes the smaller SDL row: with outH_ = 600, a box from y =
    // 100 to 150 covers rows 450 to 500. Edges are rounded rather than sizes, so neighbouring
    // clips share a border with neither gap nor overlap.
    int top = Round(static_cast<float>(outH_) - engineRect.yMax()), bottom = Round(static_cast<float>(outH_) - engineRect.y);
    if (x1 <= x0 || bottom <= top) return;
    SDL_Rect clip{x0, top, x1 - x0, bottom - top};
    SDL_RenderSetClipRect(r_, &clip);
    DrawOne(item);
  };
  switch (item.mask) {
    case MaskMode::None:
      if (cut) {
        drawIn(visible);
      } else {
        SDL_RenderSetClipRect(r_, nullptr);
        DrawOne(item);
      }
      break;
    case MaskMode::VisibleInside: {
      Rect r;
      // Without a cut, `visible` is a huge box, so the intersection is the mask itself.
      if (Intersect(visible, item.maskRect, r)) drawIn(r);
      break;
    }
    case MaskMode::VisibleOutside: {
      const Rect& m = item.maskRect;
      const float W = static_cast<float>(outW_), H = static_cast<float>(outH_);
      // Below, above, left and right of the mask. On an 800 by 600 screen with a mask at (200,
      // 150) sized 400 by 300, the first two span the full width and the last two only y = 150 to
      // 450. The bands must not overlap, or a translucent item, drawn once per band, would blend
      // twice there. A mask past a screen edge gives a band of negative size, which Intersect
      // rejects.
      const Rect bands[4] = {{0, 0, W, m.y}, {0, m.yMax(), W, H - m.yMax()}, {0, m.y, m.x, m.height},
                             {m.xMax(), m.y, W - m.xMax(), m.height}};
      for (const Rect& band : bands) {
        Rect r;
        if (Intersect(visible, band, r)) drawIn(r);
      }
      break;
    }
  }
}

void Renderer::DrawOne(const DrawItem& item) {
  switch (item.kind) {
    case DrawKind::Emoji: DrawEmoji(item); break;
    case DrawKind::Shape: DrawShape(item); break;
    case DrawKind::Text: DrawText(item); break;
    case DrawKind::Line: DrawLine(item); break;
    case DrawKind::Target: DrawTarget(item); break;
  }
}

// ---------------------------------------------------------------- blending

void Renderer::FillBlend(uint8_t alpha) {
  // At alpha 255 blending gives the same pixels as plain writing, so it is switched off unless
  // alwaysBlend is set. Call this before SDL_RenderFillRect, which uses whichever mode is current.
  const bool blend = alwaysBlend || alpha < 255;
  stats_.unblended += !blend;
  if (blend == fillBlending_) return;
  SDL_SetRenderDrawBlendMode(r_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  fillBlending_ = blend;
}

// Untextured geometry uses the renderer's draw blend mode, which an opaque FillBlend may have left
// at none; translucent polygons, lines and fans would then overwrite what is behind them.
void Renderer::BlendShapes() {
  if (fillBlending_) return;
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  fillBlending_ = true;
}

void Renderer::CopyBlend(Baked& baked, uint8_t alpha) {
  // Full alpha is not enough here: a disc has transparent corners, and without blending they would
  // replace the background. `blending` must match the texture's real mode, so change that mode
  // only through this method.
  const bool blend = alwaysBlend || !baked.opaque || alpha < 255;
  stats_.unblended += !blend;
  // Only on a change: the software renderer remakes its blitter when a texture's mode moves.
  if (blend == baked.blending) return;
  SDL_SetTextureBlendMode(baked.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  baked.blending = blend;
}

// ---------------------------------------------------------------- textures

void Renderer::CopyTexture(Baked& baked, const DrawItem& item, const Color& mod) {
  SDL_Texture* texture = baked.texture;
  if (!texture) return;
  const int tw = baked.w, th = baked.h;
  CopyBlend(baked, ToByte(mod.a));
  if (IsRadial(item)) {
    FanFill(item, texture);
    return;
  }
  // The mods stay on the texture, and one baked picture serves many items, so both are set again
  // before each copy.
  SDL_SetTextureColorMod(texture, ToByte(mod.r), ToByte(mod.g), ToByte(mod.b));
  SDL_SetTextureAlphaMod(texture, ToByte(mod.a));
  // A uv without positive width and height would make CopyTiles divide by zero or run backwards;
  // such an item shows the whole picture instead.
  if (!FullUv(item.uv) && item.uv.width > 0 && item.uv.height > 0) {
    CopyTiles(texture, tw, th, item);
    return;
  }
  const Box b = ToSdl(item.rect);
  // Baked sizes are within a few per cent of the box: drawn at their own size, centred,
  // unless the box is beyond the largest bake.
  const bool scaled = std::max(tw, th) >= kMaxBake && (b.w > static_cast<float>(tw) + 1 || b.h > static_cast<float>(th) + 1);
  // A box 100 wide has a picture 99 wide, drawn at 99 without resampling. A box 800 wide has one
  // of 512, the cap, stretched to 800.
  const float dw = scaled ? b.w : static_cast<float>(tw), dh = scaled ? b.h : static_cast<float>(th);
  const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
  // Whole-pixel positions map each texel to one pixel, so unrotated pictures stay sharp.
  if (item.rotation == 0 && !item.flipX && !item.flipY && !scaled) {
    SDL_Rect dst{Round(cx - dw / 2), Round(cy - dh / 2), tw, th};
    SDL_RenderCopy(r_, texture, nullptr, &dst);
    return;
  }
  SDL_FRect dst{cx - dw / 2, cy - dh / 2, dw, dh};
  int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
  // SDL turns clockwise and rotation is counter-clockwise, hence the minus; the null centre means
  // the middle of dst.
  SDL_RenderCopyExF(r_, texture, nullptr, &dst, -item.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// Repeats the picture over the box, one copy per whole uv tile touched. With uv.x = 0.5 and width
// 2 on a box 200 wide, the pieces cover 0 to 50, 50 to 150 and 150 to 200, the first showing the
// picture's right half. CopyTexture must have checked that the uv size is positive and set the
// mods.
void Renderer::CopyTiles(SDL_Texture* texture, int tw, int th, const DrawItem& item) {
  const Rect& uv = item.uv;
  const Rect& r = item.rect;
  const float H = static_cast<float>(outH_);
  for (float ty = std::floor(uv.y); ty < uv.yMax(); ty += 1) {
    for (float tx = std::floor(uv.x); tx < uv.xMax(); tx += 1) {
      const float u0 = std::max(uv.x, tx), u1 = std::min(uv.xMax(), tx + 1);
      const float v0 = std::max(uv.y, ty), v1 = std::min(uv.yMax(), ty + 1);
      if (u1 <= u0 || v1 <= v0) continue;
      // Texture rows run top to bottom; v runs up.
      SDL_Rect src{Round((u0 - tx) * static_cast<float>(tw)), Round((1 - (v1 - ty)) * static_cast<float>(th)),
                   std::max(1, Round((u1 - u0) * static_cast<float>(tw))), std::max(1, Round((v1 - v0) * static_cast<float>(th)))};
      // Both neighbours work out their common edge from the same u or v, and it stays fractional,
      // so rounding the source to whole texels opens no seam between them.
      const float x0 = r.x + (u0 - uv.x) / uv.width * r.width, x1 = r.x + (u1 - uv.x) / uv.width * r.width;
      const float y0 = r.y + (v0 - uv.y) / uv.height * r.height, y1 = r.y + (v1 - uv.y) / uv.height * r.height;
      SDL_FRect dst{x0, H - y1, x1 - x0, y1 - y0};
      SDL_RenderCopyF(r_, texture, &src, &dst);
    }
  }
}

// Draws a radial fill as a triangle fan: from the pivot to points on the box's outline, at the
// start angle, at each corner swept past and at the end angle. A null texture gives plain colour.
// The sweep is worked out on the unrotated box, and each vertex is turned at the end.
void Renderer::FanFill(const DrawItem& item, SDL_Texture* texture) {
  const float amount = Mathf::Clamp01(item.fillAmount);
  if (amount <= 0) return;
  const Rect& r = item.rect;
  const Vector2 c = r.center();
  const int o = item.fillOrigin & 3;
  // The pivot the fill turns about, and the range of directions it sweeps (degrees,
  // counter-clockwise from +x): [low, low + span].
  Vector2 pivot = c;
  float low = 0, span = 360;
  if (item.fill == FillKind::Radial90) {
    // Bottom left, top left, top right, bottom right, with y up. Each kLow begins the quarter turn
    // that faces into the box: the bottom left sweeps 0 to 90, the top left -90 to 0.
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    static constexpr float kLow[4] = {0, -90, 180, 90};
    pivot = corners[o];
    low = kLow[o];
    span = 90;
  } else if (item.fill == FillKind::Radial180) {
    const Vector2 sides[4] = {{c.x, r.y}, {r.x, c.y}, {c.x, r.yMax()}, {r.xMax(), c.y}};
    static constexpr float kLow[4] = {0, -90, 180, 90};
    pivot = sides[o];
    low = kLow[o];
    span = 180;
  } else {
    static constexpr float kStart[4] = {-90, 180, 90, 0};  // bottom, left, top, right
    low = kStart[o];
  }
  const bool full = span == 360;
  const float dir = item.fillClockwise ? -1.f : 1.f;
  // Clockwise runs from the upper end of the range downwards: a quarter at the bottom left with
  // amount 0.5 goes from 90 to 45. A full turn starts at the same angle both ways.
  const float start = full ? low : (item.fillClockwise ? low + span : low);
  const float sweep = amount * span;
  // Follows a ray from the pivot to the nearest side of the box in its direction.
  auto exitPoint = [&](float along) {
    const float a = (start + dir * along) * kDeg2Rad;
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    // The margin matters for pivots on an edge: at 90 degrees a float cosine can come out slightly
    // below zero, and the left side would then give t = 0 and collapse the point onto the pivot.
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - pivot.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.x - pivot.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - pivot.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.y - pivot.y) / dy);
    if (!(t < 1e9f) || t < 0) t = 0;
    return Vector2{pivot.x + dx * t, pivot.y + dy * t};
  };
  // Boundary points at the start, at every box corner passed, and at the end.
  float passed[4];
  int nPassed = 0;
  for (Vector2 k : {Vector2{r.x, r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()}, Vector2{r.xMax(), r.y}}) {
    Vector2 d = k - pivot;
    // The corner that is the pivot has no direction.
    if (d.magnitude() < 1e-3f) continue;
    const float a = std::atan2(d.y, d.x) * kRad2Deg;
    // How far into the sweep the corner lies, 0 to 360: starting at 90 and going clockwise, a
    // corner at 45 lies at 45. Adding 720 keeps the value given to fmod positive.
    const float along = std::fmod((a - start) * dir + 720.f, 360.f);
    // Corners at the very start or end are left out because those two points are added on their
    // own.
    if (along > 1e-3f && along < sweep - 1e-3f) passed[nPassed++] = along;
  }
  for (int i = 1; i < nPassed; ++i)  // at most four: insertion order
    for (int j = i; j > 0 && passed[j - 1] > passed[j]; --j) std::swap(passed[j - 1], passed[j]);

  const SDL_Color col{ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b), ToByte(item.color.a)};
  vertices_.clear();
  indices_.clear();
  // Texture coordinates come from the unrotated position, so the picture turns with its box. Flips
  // mirror the picture only, not the direction of the sweep.
  auto vertex = [&](Vector2 p) {
    float u = r.width > 0 ? (p.x - r.x) / r.width : 0.5f;
    float v = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0.5f;
    if (item.flipX) u = 1 - u;
    if (item.flipY) v = 1 - v;
    Vector2 q = Rotate(p, c, item.rotation);
    vertices_.push_back(SDL_Vertex{SDL_FPoint{q.x, static_cast<float>(outH_) - q.y}, col, SDL_FPoint{u, v}});
  };
  // The pivot must be vertex 0, as every triangle starts from it. A square filled half clockwise
  // from the top gets the pivot, the start, two corners and the end: five vertices, three
  // triangles.
  vertex(pivot);
  vertex(exitPoint(0));
  for (int i = 0; i < nPassed; ++i) vertex(exitPoint(passed[i]));
  vertex(exitPoint(sweep));
  for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) {
    indices_.push_back(0);
    indices_.push_back(i);
    indices_.push_back(i + 1);
  }
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  } else {
    BlendShapes();
  }
  SDL_RenderGeometry(r_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

// Colour and ring width are part of the key, so each pair has a picture of its own; ring 0 is the
// full disc. Callers use the result without a null check and test only its texture.
Baked* Renderer::Disc(int w, int h, uint32_t rgb, int ring) {
  BakeKey key{BakeKind::Ellipse, {}, w, h, ring, rgb};
  if (Baked* b = cache_.Find(key)) return b;
  return cache_.Insert(key, app::Ellipse(w, h, rgb, static_cast<float>(ring)));
}

Baked* Renderer::Triangle(int w, int h, uint32_t rgb) {
  BakeKey key{BakeKind::Triangle, {}, w, h, 0, rgb};
  if (Baked* b = cache_.Find(key)) return b;
  // The app:: prefix reaches the rasteriser; the bare name would find this method first.
  return cache_.Insert(key, app::Triangle(w, h, rgb));
}

// ---------------------------------------------------------------- emoji

void Renderer::DrawEmoji(const DrawItem& item) {
  const int w = std::min(QuantizeSize(item.rect.width), kMaxBake), h = std::min(QuantizeSize(item.rect.height), kMaxBake);
  if (w <= 0 || h <= 0) return;
  // The key's colour is fixed because CopyTexture applies the tint, so differently tinted copies
  // of one emoji share a texture.
  BakeKey key{BakeKind::Emoji, item.text, w, h, 0, 0xFFFFFF};
  Baked* baked = cache_.Find(key);
  if (!baked) {
    const Pixels* picture = fonts_.EmojiPicture(item.text);
    if (!picture) {
      DrawFallbackEmoji(item);
      return;
    }
    baked = cache_.Insert(key, Resize(*picture, w, h));
  }
  CopyTexture(*baked, item, item.color);
}

void Renderer::DrawFallbackEmoji(const DrawItem& item) {
  DrawItem tile = item;
  tile.kind = DrawKind::Shape;
  tile.shape = ShapeKind::RoundedRect;
  tile.cornerRadius = std::min(item.rect.width, item.rect.height) * 0.2f;
  // Hashes the label when there is no text. The result is multiplied by the item's tint below, and
  // the item's alpha is kept.
  Color c = FallbackColor(item.text.empty() ? item.label : item.text);
  tile.color = {c.r * item.color.r, c.g * item.color.g, c.b * item.color.b, item.color.a};
  DrawShape(tile);
  // The caption: the picture's name, words apart; a name that is itself an emoji has no
  // letters the text font can show, so its tile stays plain.
  caption_.assign(item.label);
  std::replace(caption_.begin(), caption_.end(), '_', ' ');
  if (std::none_of(caption_.begin(), caption_.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); })) return;
  // Finds the longest run without a space, since wrapping can break a caption at spaces but not
  // inside a word.
  size_t longest = 0, run = 0;
  for (char ch : caption_) {
    run = ch == ' ' ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  // DejaVu Sans letters are about 0.62 em wide: the longest word fits the tile's width.
  const float fit = item.rect.width * 0.9f / (0.62f * static_cast<float>(std::max<size_t>(longest, 1)));
  DrawItem caption = item;
  caption.kind = DrawKind::Text;
  caption.text = caption_;
  // On a 100 by 100 tile, a longest word of 5 letters allows 90 / 3.1 = 29 px, so the height limit
  // of 28 decides. Very small tiles still ask for 6 px.
  caption.fontPx = std::clamp(std::min({item.rect.height * 0.28f, fit, 40.f}), 6.f, 40.f);
  caption.color = Color::white().WithAlpha(item.color.a);
  caption.anchor = TextAlign::MiddleCenter;
  caption.fill = FillKind::None;
  caption.wrap = true;
  DrawText(caption);
}

// ---------------------------------------------------------------- shapes

void Renderer::DrawShape(const DrawItem& item) {
  const uint32_t rgb = Rgb(item.color);
  const uint8_t alpha = ToByte(item.color.a);
  const Box b = ToSdl(item.rect);
  const bool radial = IsRadial(item);
  switch (item.shape) {
    case ShapeKind::Circle:
    case ShapeKind::Ring:
    case ShapeKind::Triangle: {
      // Quantised sizes let a shape that grows or shrinks reuse a picture for several frames;
      // CopyTexture centres it in the exact box.
      const int w = std::min(QuantizeSize(b.w), kMaxBake), h = std::min(QuantizeSize(b.h), kMaxBake);
      if (w <= 0 || h <= 0) return;
      Baked* baked = item.shape == ShapeKind::Triangle ? Triangle(w, h, rgb)
                     : Disc(w, h, rgb, item.shape == ShapeKind::Ring ? std::max(1, Round(item.thickness)) : 0);
      // The colour is already in the pixels, so the mod is white and carries only the alpha.
      CopyTexture(*baked, item, Color::white().WithAlpha(item.color.a));
      return;
    }
    case ShapeKind::RoundedRect: {
      // A radius under half a pixel would not show, and the item is drawn as a plain rectangle
      // below.
      float radius = std::min({item.cornerRadius, b.w / 2, b.h / 2});
      if (radius >= 0.5f) {
        if (radial) {
          FanFill(item, nullptr);
        } else if (item.rotation != 0) {
          DrawPolygon(item);
        } else {
          DrawRoundedRect(item, b, rgb, alpha);
        }
        return;
      }
      [[fallthrough]];
    }
    case ShapeKind::Rect:
      // Tested before rotation, since FanFill turns its own vertices.
      if (radial) {
        FanFill(item, nullptr);
      } else if (item.rotation != 0) {
        DrawPolygon(item);
      } else {
        FillBlend(alpha);
        SDL_SetRenderDrawColor(r_, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), alpha);
        // Rounding the edges instead of the size makes neighbours meet: x = 10.4 with width 10.4
        // fills 10 to 21, and a box starting at 20.8 begins at 21.
        int x0 = Round(b.x), y0 = Round(b.y);
        SDL_Rect rect{x0, y0, Round(b.x + b.w) - x0, Round(b.y + b.h) - y0};
        SDL_RenderFillRect(r_, &rect);
      }
      return;
  }
}

void Renderer::DrawRoundedRect(const DrawItem& item, const Box& b, uint32_t rgb, uint8_t alpha) {
  // Nine pieces: four corners cut from one baked disc, three plain bands.
  const int x0 = Round(b.x), y0 = Round(b.y), x1 = Round(b.x + b.w), y1 = Round(b.y + b.h);
  // Capped at half of each rounded side so that the corner pieces never overlap.
  const int R = std::max(1, std::min({Round(std::min(item.cornerRadius, std::min(b.w, b.h) / 2)), (x1 - x0) / 2, (y1 - y0) / 2}));
  if (x1 - x0 < 2 || y1 - y0 < 2) return;
  Baked* disc = Disc(2 * R, 2 * R, rgb, 0);
  if (disc->texture) {
    CopyBlend(*disc, alpha);
    SDL_SetTextureColorMod(disc->texture, 255, 255, 255);
    // Fading goes through the alpha mod, so one baked disc serves every opacity.
    SDL_SetTextureAlphaMod(disc->texture, alpha);
    const SDL_Rect src[4] = {{0, 0, R, R}, {R, 0, R, R}, {0, R, R, R}, {R, R, R, R}};
    const SDL_Rect dst[4] = {{x0, y0, R, R}, {x1 - R, y0, R, R}, {x0, y1 - R, R, R}, {x1 - R, y1 - R, R, R}};
    for (int i = 0; i < 4; ++i) SDL_RenderCopy(r_, disc->texture, &src[i], &dst[i]);
  }
  FillBlend(alpha);
  SDL_SetRenderDrawColor(r_, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), alpha);
  // A full-height middle and two side strips between the corners, none overlapping, so a
  // translucent box has no darker seams. For 40 by 20 with R = 10 the middle is 20 by 20 and the
  // strips have height 0 and are skipped.
  const SDL_Rect bands[3] = {{x0 + R, y0, x1 - x0 - 2 * R, y1 - y0}, {x0, y0 + R, R, y1 - y0 - 2 * R}, {x1 - R, y0 + R, R, y1 - y0 - 2 * R}};
  for (const SDL_Rect& band : bands)
    if (band.w > 0 && band.h > 0) SDL_RenderFillRect(r_, &band);
}

void Renderer::DrawPolygon(const DrawItem& item) {
  // A rotated rectangle, with rounded corners when asked: a fan around the centre.
  const Rect& r = item.rect;
  const Vector2 c = r.center();
  const float radius = item.shape == ShapeKind::RoundedRect ? std::min({item.cornerRadius, r.width / 2, r.height / 2}) : 0.f;
  const SDL_Color col{ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b), ToByte(item.color.a)};
  vertices_.clear();
  indices_.clear();
  auto vertex = [&](Vector2 p) {
    Vector2 q = Rotate(p, c, item.rotation);
    vertices_.push_back(SDL_Vertex{SDL_FPoint{q.x, static_cast<float>(outH_) - q.y}, col, SDL_FPoint{0, 0}});
  };
  vertex(c);
  // Centres of the corner arcs, counter-clockwise from the top right, so that arc k starts at 90 *
  // k degrees and the outline runs round in order.
  const Vector2 corners[4] = {{r.xMax() - radius, r.yMax() - radius}, {r.x + radius, r.yMax() - radius},
                              {r.x + radius, r.y + radius}, {r.xMax() - radius, r.y + radius}};
  constexpr int kArc = 6;
  for (int k = 0; k < 4; ++k) {
    // Seven points per rounded corner; with radius 0 a single point, the corner itself.
    for (int s = 0; s <= (radius > 0 ? kArc : 0); ++s) {
      float a = (90.f * static_cast<float>(k) + 90.f * static_cast<float>(s) / kArc) * kDeg2Rad;
      vertex({corners[k].x + std::cos(a) * radius, corners[k].y + std::sin(a) * radius});
    }
  }
  const int n = static_cast<int>(vertices_.size());
  for (int i = 1; i < n; ++i) {
    indices_.push_back(0);
    indices_.push_back(i);
    // The last triangle wraps back to vertex 1 and closes the outline: with four plain corners it
    // is 0, 4, 1.
    indices_.push_back(i + 1 < n ? i + 1 : 1);
  }
  BlendShapes();
  SDL_RenderGeometry(r_, nullptr, vertices_.data(), n, indices_.data(), static_cast<int>(indices_.size()));
}

void Renderer::DrawLine(const DrawItem& item) {
  Vector2 d = item.to - item.from;
  float len = d.magnitude();
  // So short a line has no usable direction, and the division below needs a length.
  if (len < 1e-3f) return;
  // Half the width, at right angles to the line: from (0, 0) to (10, 0) with width 4, n is (0, 2)
  // and the quad spans y from -2 to 2. Lines are at least 1 pixel wide.
  Vector2 n = Vector2{-d.y, d.x} / len * (std::max(item.lineWidth, 1.f) / 2);
  const SDL_Color col{ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b), ToByte(item.color.a)};
  const float H = static_cast<float>(outH_);
  const Vector2 p[4] = {item.from + n, item.from - n, item.to - n, item.to + n};
  vertices_.clear();
  for (const Vector2& q : p) vertices_.push_back(SDL_Vertex{SDL_FPoint{q.x, H - q.y}, col, SDL_FPoint{0, 0}});
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  BlendShapes();
  SDL_RenderGeometry(r_, nullptr, vertices_.data(), 4, kQuad, 6);
}

// ---------------------------------------------------------------- text

void Renderer::DrawText(const DrawItem& item) {
  if (item.text.empty()) return;
  int px = QuantizeSize(item.fontPx);
  if (px <= 0 || !fonts_.Text(px, item.bold)) return;
  if (item.shrinkToFit && item.rect.width > 0) {
    // Too wide a text shrinks in proportion, with 3 % to spare but no lower than half size: at 20
    // px and 100 wide, a box of 80 gives 15.52 and so 16 px, while a box of 40 gives 10 px. The
    // font is looked up again, as the new size may not be available.
    const int width = TextWidth(item.text, px, item.bold);
    if (static_cast<float>(width) > item.rect.width)
      px = std::max(1, QuantizeSize(std::max(item.fontPx / 2, item.fontPx * item.rect.width / static_cast<float>(width) * 0.97f)));
    if (!fonts_.Text(px, item.bold)) return;
  }
  const uint32_t rgb = Rgb(item.color);
  const uint8_t alpha = ToByte(item.color.a);
  if (UsesAtlas(item.text))
    DrawAtlasText(item, px, rgb, alpha);
  else
    DrawLabel(item, px, rgb, alpha);
}

int Renderer::TextWidth(std::string_view text, int px, bool bold) {
  // The key is the text, a separator and a number for size and weight: 20 px gives 40 plain and 41
  // bold. Reusing the member string spares an allocation per lookup.
  std::string& key = widthKey_;
  key.assign(text);
  key += '\x1f';
  key += std::to_string(px * 2 + (bold ? 1 : 0));
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  int w = 0, h = 0;
  if (TTF_Font* font = fonts_.Text(px, bold)) TTF_SizeUTF8(font, key.substr(0, text.size()).c_str(), &w, &h);
  if (widths_.size() > 4096) widths_.clear();  // texts that keep changing must not grow it for ever
  widths_.emplace(key, w);
  return w;
}

void Renderer::DrawLabel(const DrawItem& item, int px, uint32_t rgb, uint8_t alpha) {
  const int align = HorizontalAlign(item.anchor);
  auto bake = [&](const BakeKey& key, int wrapWidth) {
    TTF_Font* font = fonts_.Text(px, item.bold);
    static constexpr int kAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    // The alignment stays set on the font, which other labels use too, so it is set before each
    // rendering.
    TTF_SetFontWrappedAlign(font, kAlign[align]);
    const std::string text(item.text);
    SDL_Color fg{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    // A wrap width of 0 breaks only at newlines. The colour is rendered opaque, and fading is left
    // to the alpha mod below.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), fg, static_cast<Uint32>(wrapWidth));
    ++stats_.glyphsRendered;
    Pixels pixels = PixelsFromSurface(s);
    if (s) SDL_FreeSurface(s);
    return cache_.Insert(key, pixels);
  };
  // The second size is the wrap width, 0 for unwrapped. Alignment and weight share one number from
  // 0 to 5: bold and centred is 4.
  BakeKey key{BakeKind::Label, item.text, px, 0, align + (item.bold ? 3 : 0), rgb};
  Baked* label = cache_.Find(key);
  if (!label) label = bake(key, 0);
  // Too wide for its box: a second bake broken at spaces; the width is rounded down to
  // 8 pixels so that a box that breathes does not bake a label per frame.
  if (item.wrap && item.rect.width >= 8 && static_cast<float>(label->w) > item.rect.width + 0.5f) {
    // A box 131 wide wraps at 128, never wider than the box.
    key.b = std::max(8, static_cast<int>(item.rect.width) / 8 * 8);
    Baked* wrapped = cache_.Find(key);
    label = wrapped ? wrapped : bake(key, key.b);
  }
  if (!label->texture) return;
  const Box b = ToSdl(item.rect);
  const float x = align == 0 ? b.x : align == 1 ? b.x + (b.w - static_cast<float>(label->w)) / 2 : b.x + b.w - static_cast<float>(label->w);
  const int va = VerticalAlign(item.anchor);
  const float y = va == 0 ? b.y : va == 1 ? b.y + (b.h - static_cast<float>(label->h)) / 2 : b.y + b.h - static_cast<float>(label->h);
  SDL_SetTextureColorMod(label->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(label->texture, alpha);
  if (item.rotation == 0) {
    SDL_Rect dst{Round(x), Round(y), label->w, label->h};
    SDL_RenderCopy(r_, label->texture, nullptr, &dst);
  } else {
    SDL_FRect dst{x, y, static_cast<float>(label->w), static_cast<float>(label->h)};
    // SDL takes the pivot relative to dst. This one is the centre of the box, so a label aligned
    // to a side swings with its box and not about its own middle.
    SDL_FPoint pivot{b.x + b.w / 2 - x, b.y + b.h / 2 - y};
    SDL_RenderCopyExF(r_, label->texture, nullptr, &dst, -item.rotation, &pivot, SDL_FLIP_NONE);
  }
}

void Renderer::DrawAtlasText(const DrawItem& item, int px, uint32_t rgb, uint8_t alpha) {
  TTF_Font* font = fonts_.Text(px, item.bold);
  const std::string_view text = item.text;
  // A missing glyph counts as 0 wide, and the drawing loop skips it as well, so measured and drawn
  // widths agree.
  auto advance = [&](char32_t cp) {
    const GlyphAtlas::Glyph* g = atlas_.Get(px, rgb, cp, item.bold);
    return g ? g->advance : 0;
  };
  // Greedy line breaking at spaces, widths from the glyph advances.
  const float wrapWidth = item.wrap && item.rect.width >= 8 ? item.rect.width : 1e9f;
  const int space = advance(U' ');
  // Lines are byte ranges into the text plus their width. All are measured before drawing, because
  // vertical alignment needs their number.
  lines_.clear();
  size_t lineStart = 0, breakAt = std::string_view::npos;
  int lineW = 0, widthAtBreak = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    const char32_t cp = NextCodePoint(text, i);
    if (cp == U'\n') {
      lines_.push_back({lineStart, at, lineW});
      lineStart = i;
      lineW = 0;
      breakAt = std::string_view::npos;
      continue;
    }
    const int adv = advance(cp);
    if (cp == U' ') {
      // Remembers the line up to this space, without the space itself, in case the next word does
      // not fit.
      breakAt = at;
      widthAtBreak = lineW;
    } else if (static_cast<float>(lineW + adv) > wrapWidth && breakAt != std::string_view::npos) {
      lines_.push_back({lineStart, breakAt, widthAtBreak});
      lineStart = breakAt + 1;
      // What is left is the part of the word already read. With every advance 10 and a limit of
      // 50, "abc 12" overflows at the 2: the first line is "abc" at 30, and 50 - (30 + 10) = 10
      // remains for the 1. A word with no space before it on its line runs over the edge.
      lineW -= widthAtBreak + space;
      breakAt = std::string_view::npos;
    }
    lineW += adv;
  }
  lines_.push_back({lineStart, text.size(), lineW});

  const int skip = TTF_FontLineSkip(font);
  const Box b = ToSdl(item.rect);
  const float blockH = static_cast<float>(skip) * static_cast<float>(lines_.size());
  const int va = VerticalAlign(item.anchor), ha = HorizontalAlign(item.anchor);
  float y = va == 0 ? b.y : va == 1 ? b.y + (b.h - blockH) / 2 : b.y + b.h - blockH;
  for (const LineSpan& line : lines_) {
    const float lw = static_cast<float>(line.width);
    // Each line is aligned by its own width. The pen starts on a whole pixel and moves by whole
    // advances, so the glyphs are copied without resampling.
    int pen = Round(ha == 0 ? b.x : ha == 1 ? b.x + (b.w - lw) / 2 : b.x + b.w - lw);
    const int top = Round(y);
    for (size_t i = line.begin; i < line.end;) {
      const char32_t cp = NextCodePoint(text, i);
      const GlyphAtlas::Glyph* g = atlas_.Get(px, rgb, cp, item.bold);
      if (!g) continue;
      if (SDL_Texture* page = atlas_.PageTexture(g->page)) {
        // Glyphs of many texts share a page, so the alpha left by the last text has to be
        // replaced.
        SDL_SetTextureAlphaMod(page, alpha);
        SDL_Rect src{g->x, g->y, g->w, g->h}, dst{pen, top, g->w, g->h};
        SDL_RenderCopy(r_, page, &src, &dst);
      }
      // Outside the texture check: a glyph whose page has no texture leaves a gap, and the rest of
      // the line keeps its place.
      pen += g->advance;
    }
    y += static_cast<float>(skip);
  }
}

}  // namespace ws::app
