// Text: a label drawn in the element's rectangle (DejaVu Sans in the front end).
#pragma once

#include <string>

#include "platform/ui/ui_graphic.h"

namespace ws {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle { Normal, Bold };

class Text : public Graphic {
 public:
  std::string text;  // UTF-8
  float fontSize = 32;  // canvas units (reference pixels on a screen-space canvas)
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  bool wrap = true;  // break lines at the rectangle's width; otherwise one line that may overflow

  GraphicKind kind() const override { return GraphicKind::Text; }
};

}  // namespace ws
