/*
 * Packs rendered glyphs into square pages, each kept as pixels in memory with a texture made on
 * demand. Get finds a glyph, or renders it and copies it into the cell that Place picks;
 * PageTexture then gives the texture to draw from. DeviceReset drops only textures, so cells and
 * glyphs outlive it.
 */
#include "app/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "app/bake_cache.h"
#include "app/fonts.h"

namespace ws::app {

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, Fonts& fonts, RenderStats& stats)
    : renderer_(renderer), fonts_(fonts), stats_(stats) {}

// Must run while the SDL renderer that made the textures still exists.
GlyphAtlas::~GlyphAtlas() { DeviceReset(); }

// Fills pages shelf by shelf. A 20 by 30 glyph takes 21 by 31 with its gap: 24 fit on a shelf, and
// as the 25th would reach 504 + 21 = 525 > 512, it opens a new shelf at y = 31.
bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
  constexpr int kPad = 1;
  // This also ends the recursion below: whatever passes fits on an empty page.
  if (w + kPad > kPageSize || h + kPad > kPageSize) return false;
  for (size_t i = 0; i < pages_.size(); ++i) {
    Page& p = pages_[i];
    if (p.shelfX + w + kPad > kPageSize) {  // next shelf
      p.shelfY += p.shelfH;
      p.shelfX = 0;
      p.shelfH = 0;
    }
    if (p.shelfY + h + kPad > kPageSize) continue;
    x = p.shelfX;
    y = p.shelfY;
    p.shelfX += w + kPad;
    p.shelfH = std::max(p.shelfH, h + kPad);
    page = static_cast<int>(i);
    return true;
  }
  pages_.emplace_back();
  pages_.back().pixels = MakePixels(kPageSize, kPageSize);
  return Place(w, h, page, x, y);
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(int px, uint32_t rgb, char32_t cp, bool bold) {
  // From the top: 12 bits of size, bold, 24 of colour, 24 of code point. Colour counts because it
  // is baked into the pixels.
  const uint64_t key = (static_cast<uint64_t>(px & 0xFFF) << 52) | (static_cast<uint64_t>(bold) << 48) |
                       (static_cast<uint64_t>(rgb & 0xFFFFFF) << 24) | (static_cast<uint64_t>(cp) & 0xFFFFFF);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second.page >= 0 ? &it->second : nullptr;
  Glyph g;
  TTF_Font* font = fonts_.Text(px, bold);
  if (font) {
    SDL_Color fg{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, fg);
    ++stats_.glyphsRendered;
    if (s) {
      Pixels cell = PixelsFromSurface(s);
      SDL_FreeSurface(s);
      int page = 0, x = 0, y = 0;
      if (!cell.empty() && Place(cell.w, cell.h, page, x, y)) {
        Page& p = pages_[static_cast<size_t>(page)];
        for (int row = 0; row < cell.h; ++row)
          std::copy(cell.argb.begin() + static_cast<ptrdiff_t>(row) * cell.w,
                    cell.argb.begin() + static_cast<ptrdiff_t>(row + 1) * cell.w,
                    p.pixels.argb.begin() + static_cast<ptrdiff_t>(y + row) * kPageSize + x);
        // Without a texture nothing is uploaded, since PageTexture later takes the whole page. The
        // pitch is a page row, as the source points into the page.
        if (p.texture) {
          SDL_Rect r{x, y, cell.w, cell.h};
          SDL_UpdateTexture(p.texture, &r, &p.pixels.argb[static_cast<size_t>(y) * kPageSize + static_cast<size_t>(x)],
                            kPageSize * 4);
        }
        g = Glyph{page, x, y, cell.w, cell.h, advance};
      }
    }
  }
  // Failures are stored too, with page -1, so they aren't tried again. Later insertions don't move
  // map elements, so returned pointers stay valid.
  it = glyphs_.emplace(key, g).first;
  return g.page >= 0 ? &it->second : nullptr;
}

SDL_Texture* GlyphAtlas::PageTexture(int page) {
  if (page < 0 || static_cast<size_t>(page) >= pages_.size()) return nullptr;
  Page& p = pages_[static_cast<size_t>(page)];
  if (!p.texture) p.texture = MakeTexture(renderer_, p.pixels, stats_);
  return p.texture;
}

void GlyphAtlas::DeviceReset() {
  for (Page& p : pages_) {
    if (!p.texture) continue;
    SDL_DestroyTexture(p.texture);
    ++stats_.texturesDestroyed;
    p.texture = nullptr;
  }
}

}  // namespace ws::app
