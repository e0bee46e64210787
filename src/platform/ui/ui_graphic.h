// Graphic: the base of every drawn interface element (Image, RawImage, Text).
//
// A graphic is drawn over its object's RectTransform rectangle in its colour times the
// inherited CanvasGroup alpha (and a button's tint). `raycastTarget` is the pointer-hit flag:
// only graphics with it on can be hit by a tap; an element with it off lets the pointer reach
// what lies beneath. Transparent graphics are still hit (a full-screen tap catcher).
// One graphic per object.
#pragma once

#include "platform/base/math.h"
#include "platform/objects/component.h"

namespace ws {

class Button;
class Canvas;
class RectTransform;

enum class GraphicKind { Image, RawImage, Text };

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  virtual GraphicKind kind() const = 0;
  /// Null when the object has a plain Transform (the graphic is then never drawn).
  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  void OnEnable() override;
  void OnDisable() override;

  // Bookkeeping: the enabled button that tints this graphic, if any.
  Button* tintedBy_ = nullptr;
};

}  // namespace ws
