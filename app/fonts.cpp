/*
 * Loads fonts through SDL_ttf and hands out text faces by size and emoji as trimmed square
 * pictures, both cached on first use. Text faces are opened over font bytes held in memory, so
 * those bytes must outlive the faces. A missing font or glyph gives a null result, which callers
 * must handle.
 */
#include "app/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <iterator>

#include "app/utf8.h"
#include "platform/base/log.h"
#include "platform/media/sprite.h"

namespace ws::app {

// The caller keeps ownership of `surface`. A null surface or a failed conversion gives empty
// pixels.
Pixels PixelsFromSurface(SDL_Surface* surface) {
  Pixels p;
  if (!surface) return p;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return p;
  p = MakePixels(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are stepped by pitch, in bytes, because SDL may pad them; the copy is packed, `w`
    // pixels to a row.
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    std::copy(row, row + argb->w, p.argb.begin() + static_cast<ptrdiff_t>(y) * argb->w);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return p;
}

Fonts::Fonts(const FontPaths& paths, RenderStats& stats) : stats_(stats) {
  if (TTF_Init() != 0) {
    Log::Error("fonts unavailable: {}", TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  emoji_ = TTF_OpenFont(paths.emoji.c_str(), kEmojiBitmapPx);
  if (!emoji_) Log::Warning("no emoji font at {} ({}); pictures are drawn as labelled shapes", paths.emoji, TTF_GetError());
  auto load = [](const std::string& path, std::vector<unsigned char>& into) {
    std::ifstream in(path, std::ios::binary);
    if (in) into.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  load(paths.text, textData_);
  load(paths.bold, boldData_);
  if (textData_.empty()) Log::Warning("no text font at {}; texts are not drawn", paths.text);
}

Fonts::~Fonts() {
  // Faces close before TTF_Quit, and before the font bytes they read from are destroyed with the
  // members.
  for (auto& [px, font] : textSizes_) TTF_CloseFont(font);
  if (emoji_) TTF_CloseFont(emoji_);
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* Fonts::Text(int px, bool bold) {
  if (textData_.empty() || px <= 0) return nullptr;
  if (boldData_.empty()) bold = false;
  // Bold sizes are stored negated, so 24 and -24 are separate entries; the check for px <= 0 above
  // keeps the two ranges apart.
  const int key = bold ? -px : px;
  auto it = textSizes_.find(key);
  if (it != textSizes_.end()) return it->second;
  const auto& data = bold ? boldData_ : textData_;
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  // The 1 lets SDL_ttf close the stream with the font; the bytes stay ours.
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  if (!font) {
    Log::Error("cannot open the {} font at {} px: {}", bold ? "bold" : "text", px, TTF_GetError());
    (bold ? boldData_ : textData_).clear();
    // Bold falls back to the regular face, and the second call cannot recurse again.
    return bold ? Text(px, false) : nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  textSizes_.emplace(key, font);
  return font;
}

bool Fonts::HasEmoji(std::string_view codePoints) const {
  if (!emoji_ || codePoints.empty()) return false;
  for (size_t i = 0; i < codePoints.size();) {
    const char32_t cp = NextCodePoint(codePoints, i);
    // Joiners, variation selectors, skin tones and tags only modify their neighbours, so they need
    // no glyph of their own. A joined sequence passes when its other code points do, even if the
    // font has no single picture for it.
    const bool modifier = cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
                          (cp >= 0xE0020 && cp <= 0xE007F);
    if (!modifier && !TTF_GlyphIsProvided32(emoji_, cp)) return false;
  }
  return true;
}

int CheckEmojiCatalogue(const Fonts& fonts) {
  if (!fonts.hasEmoji()) return 0;
  int missing = 0;
  Sprites::ForEachNamed([&](const Sprite& s) {
    if (s.kind != Sprite::Kind::Emoji || fonts.HasEmoji(s.text)) return;
    ++missing;
    Log::Warning("the emoji font has no picture for \"{}\" ({}): it is drawn as a tile with its name", s.name, s.text);
  });
  return missing;
}

const Pixels* Fonts::EmojiPicture(std::string_view codePoints) {
  if (!emoji_ || codePoints.empty()) return nullptr;
  auto it = emojiPictures_.find(codePoints);
  if (it == emojiPictures_.end()) {
    // Stays empty on failure and is cached all the same, so a missing emoji is not tried again.
    std::optional<Pixels> picture;
    if (HasEmoji(codePoints)) {
      // SDL_ttf needs a terminated string, which a view does not promise.
      std::string text(codePoints);
      SDL_Surface* s = TTF_RenderUTF8_Blended(emoji_, text.c_str(), SDL_Color{255, 255, 255, 255});
      ++stats_.glyphsRendered;
      if (s) {
        Pixels trimmed = TrimToSquare(PixelsFromSurface(s));
        SDL_FreeSurface(s);
        if (!trimmed.empty()) picture = std::move(trimmed);
      }
    }
    it = emojiPictures_.emplace(std::string(codePoints), std::move(picture)).first;
  }
  return it->second ? &*it->second : nullptr;
}

}  // namespace ws::app
