// The two fonts: Noto Color Emoji for pictures, DejaVu Sans for text. Either may be missing;
// the renderer then draws labelled shapes, or skips text.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/raster.h"
#include "app/render_stats.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace ws::app {

inline constexpr const char* kEmojiFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
inline constexpr const char* kTextFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
/// The colour emoji exist as bitmaps of this one size.
inline constexpr int kEmojiBitmapPx = 109;

struct FontPaths {
  std::string emoji = kEmojiFontPath;
  std::string text = kTextFontPath;
  std::string bold = kBoldFontPath;  ///< without it, bold texts use the regular face
};

class Fonts {
 public:
  Fonts(const FontPaths& paths, RenderStats& stats);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  bool hasEmoji() const { return emoji_ != nullptr; }
  bool hasText() const { return !textData_.empty(); }
  /// The emoji at its bitmap size, trimmed to a square; rendered once per emoji. Null when
  /// the emoji font is missing or has no picture for the first code point.
  const Pixels* EmojiPicture(std::string_view codePoints);
  /// Whether the emoji font draws every code point of the emoji (joiners, variation
  /// selectors and skin tones aside).
  bool HasEmoji(std::string_view codePoints) const;
  /// DejaVu Sans (or its bold face) at `px`; null without the text font.
  TTF_Font* Text(int px, bool bold = false);

 private:
  RenderStats& stats_;
  TTF_Font* emoji_ = nullptr;
  std::vector<unsigned char> textData_, boldData_;
  std::map<int, TTF_Font*> textSizes_;  // key: px, negative for bold
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  // Also remembers the emoji the font lacks, so that they are not tried every frame.
  std::unordered_map<std::string, std::optional<Pixels>, StringHash, std::equal_to<>> emojiPictures_;
  bool ttfStarted_ = false;
};

/// Checks every emoji of the sprite catalogue against the emoji font; each one it lacks is
/// logged once and is drawn as a tile with its name. Returns how many are missing (0 without
/// an emoji font: everything is a tile then, and that is logged where the font is opened).
int CheckEmojiCatalogue(const Fonts& fonts);

/// An SDL surface's pixels as straight-alpha ARGB.
Pixels PixelsFromSurface(SDL_Surface* surface);

}  // namespace ws::app
