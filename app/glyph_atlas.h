// Glyphs of texts that change (counters, timers, the debug overlay): each glyph is rendered
// once per size and colour into a shared page texture, so a new number costs no texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/raster.h"
#include "app/render_stats.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ws::app {

class Fonts;

class GlyphAtlas {
 public:
  struct Glyph {
    int page = -1;
    int x = 0, y = 0, w = 0, h = 0;  ///< cell on the page: advance wide, line tall
    int advance = 0;
  };

  GlyphAtlas(SDL_Renderer* renderer, Fonts& fonts, RenderStats& stats);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  /// The glyph of `cp` in DejaVu Sans (or bold) at `px`, colour 0xRRGGBB; rendered on
  /// first use. Null without the text font or when the glyph is larger than a page.
  const Glyph* Get(int px, uint32_t rgb, char32_t cp, bool bold = false);
  /// The page's texture, remade from its pixels after a device reset.
  SDL_Texture* PageTexture(int page);
  /// Drops the textures; the pixels stay, so nothing is rendered again.
  void DeviceReset();
  size_t glyphCount() const { return glyphs_.size(); }

  static constexpr int kPageSize = 512;

 private:
  struct Page {
    Pixels pixels;
    SDL_Texture* texture = nullptr;
    int shelfX = 0, shelfY = 0, shelfH = 0;
  };
  bool Place(int w, int h, int& page, int& x, int& y);

  SDL_Renderer* renderer_;
  Fonts& fonts_;
  RenderStats& stats_;
  std::vector<Page> pages_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
};

}  // namespace ws::app
