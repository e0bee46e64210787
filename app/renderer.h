// Turns a DrawList into pixels through an SDL renderer. Everything it shows is baked into
// cached textures (emoji sizes, labels, discs) or a glyph atlas (texts with numbers), drawn
// at its own size where it can: the software renderer is quickest with plain copies.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/bake_cache.h"
#include "app/draw_list.h"
#include "app/fonts.h"
#include "app/glyph_atlas.h"
#include "app/render_stats.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Vertex;

namespace ws::app {

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, const FontPaths& fonts = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Blends every fill and copy, even opaque ones (which otherwise overwrite their pixels:
  /// the same picture, several times quicker in software).
  bool alwaysBlend = false;

  /// Clears the output to the list's background and draws its items (not presented).
  void Draw(const DrawList& list);
  /// After SDL_RENDER_TARGETS_RESET or SDL_RENDER_DEVICE_RESET: every texture is dropped and
  /// baked again when next drawn.
  void DeviceReset();

  const RenderStats& stats() const { return stats_; }
  Fonts& fonts() { return fonts_; }
  size_t cachedTextures() const { return cache_.size(); }

  /// Whether a text is drawn through the glyph atlas (it holds digits, so it changes) rather
  /// than as one baked label.
  static bool UsesAtlas(std::string_view text);

 private:
  struct Box {  // SDL coordinates: top-left origin, y down
    float x, y, w, h;
  };
  Box ToSdl(const Rect& r) const { return {r.x, static_cast<float>(outH_) - r.y - r.height, r.width, r.height}; }
  void DrawItems(const DrawList& list);
  /// The texture a camera draws into (made or remade to its size), or null.
  SDL_Texture* TargetTexture(const RenderTarget* target, int w, int h);
  void DrawTarget(const DrawItem& item);
  void DropTargets();
  void DrawClipped(const DrawItem& item);
  void DrawOne(const DrawItem& item);
  void DrawEmoji(const DrawItem& item);
  void DrawFallbackEmoji(const DrawItem& item);
  void DrawShape(const DrawItem& item);
  void DrawRoundedRect(const DrawItem& item, const Box& b, uint32_t rgb, uint8_t alpha);
  void DrawPolygon(const DrawItem& item);
  void DrawLine(const DrawItem& item);
  void DrawText(const DrawItem& item);
  /// Pixels a one-line text takes (measured once per text and size).
  int TextWidth(std::string_view text, int px, bool bold);
  void DrawLabel(const DrawItem& item, int px, uint32_t rgb, uint8_t alpha);
  void DrawAtlasText(const DrawItem& item, int px, uint32_t rgb, uint8_t alpha);
  /// Copies a baked texture onto the item's box: plain when it can, else rotated, flipped or
  /// as a radial fan.
  void CopyTexture(Baked& baked, const DrawItem& item, const Color& mod);
  /// Plain fills of `alpha` from here on: blended unless opaque.
  void FillBlend(uint8_t alpha);
  /// Triangles without a texture always blend (their edges are not worth a second path).
  void BlendShapes();
  /// Copies of a baked texture at `alpha` from here on: blended unless both are opaque.
  void CopyBlend(Baked& baked, uint8_t alpha);
  /// A radial fill: a triangle fan from the pivot of the fill over the filled angle,
  /// textured or plain.
  void FanFill(const DrawItem& item, SDL_Texture* texture);
  /// A texture rectangle beyond 0..1: the picture repeats across the box.
  void CopyTiles(SDL_Texture* texture, int tw, int th, const DrawItem& item);
  Baked* Disc(int w, int h, uint32_t rgb, int ring);
  Baked* Triangle(int w, int h, uint32_t rgb);

  SDL_Renderer* r_;
  RenderStats stats_;
  Fonts fonts_;
  BakeCache cache_;
  GlyphAtlas atlas_;
  int outW_ = 0, outH_ = 0;
  uint64_t frame_ = 0;
  bool fillBlending_ = true;  // the renderer's draw blend mode now
  // Scratch reused every frame.
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  struct LineSpan {
    size_t begin, end;
    int width;
  };
  std::vector<LineSpan> lines_;
  std::string caption_;
  std::unordered_map<std::string, int> widths_;
  struct Target {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t frame = 0;  // last drawn
  };
  std::unordered_map<const RenderTarget*, Target> targets_;
  std::string widthKey_;
};

}  // namespace ws::app
