// Sprite: a named picture the front end turns into pixels: an emoji (one or more code points),
// a simple shape with a colour, or a text glyph. Content refers to sprites by name through the
// catalogue ("coin", "customer_girl", "panel"), never by code points.
//
// Sprites are immutable and owned by the catalogue for the life of the program, so a
// `const Sprite*` is a stable identity: compare pointers, cache textures by pointer. Null means
// "no picture" (an Image then draws a plain rectangle of its colour).
#pragma once

#include <functional>

#include <string>
#include <string_view>

#include "platform/base/math.h"

namespace ws {

struct Sprite {
  enum class Kind { Emoji, Shape, Glyph };
  enum class Shape { Rect, RoundedRect, Circle, Ring, Line, Triangle };

  std::string name;       // catalogue name; generated ones are named by their content
  Kind kind = Kind::Shape;
  std::string text;       // Emoji and Glyph: UTF-8 (several code points for sequences like 👨‍✈️)
  Shape shape = Shape::Rect;
  Color color;            // Shape and Glyph colour; emoji keep their own colours (white)
  float cornerRadius = 0; // RoundedRect: fraction of the shorter side, 0 to 0.5
  float thickness = 0;    // Ring and Line: fraction of the shorter side
  Vector2 nativeSize{100, 100};  // reference pixels; Image::SetNativeSize uses it
  float pixelsPerUnit = 100;     // a SpriteRenderer shows nativeSize / pixelsPerUnit world units
  bool placeholder = false;      // stands in for an unknown name; the front end prints `name` on it
};

/// The catalogue of named sprites. Main thread only.
class Sprites {
 public:
  /// The sprite of that name; an unknown name gives a labelled placeholder shape (and logs a
  /// warning once per name). Never null.
  static const Sprite* Get(std::string_view name);
  /// The sprite of that name, or null when the catalogue has none (no log).
  static const Sprite* Find(std::string_view name);
  /// Adds or replaces a named sprite (content data, defined before the first frame is drawn).
  /// A replaced entry keeps its address, so every holder sees the new picture.
  static const Sprite* Define(const Sprite& sprite);

  // Unnamed pictures, made once per distinct content and then shared.
  static const Sprite* Emoji(std::string_view utf8, Vector2 nativeSize = {100, 100});
  static const Sprite* Glyph(std::string_view utf8, Color color = Color::white(), Vector2 nativeSize = {100, 100});
  static const Sprite* MakeShape(Sprite::Shape shape, Color color, Vector2 nativeSize = {100, 100},
                                 float cornerRadius = 0, float thickness = 0);
  /// A plain white rectangle (tinted by an Image's colour).
  static const Sprite* White() { return Get("white"); }
  /// Every named sprite of the catalogue, by name (the front end checks its emoji against
  /// the font).
  static void ForEachNamed(const std::function<void(const Sprite&)>& visit);
};

}  // namespace ws
