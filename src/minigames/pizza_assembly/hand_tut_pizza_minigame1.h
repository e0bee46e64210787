// HandTutPizzaMinigame1: the hand of tutorial mode, moving again and again along the sauce's
// path from the shelf to the pizza until the first sauce drag stops it.
#pragma once

#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/tween.h"

namespace ws {

class RectTransform;

class HandTutPizzaMinigame1 : public Component {
 public:
  /// The hand's rectangle.
  Ref<RectTransform> imageRectTransform;
  /// Seconds of one pass.
  float animationDuration = 1;
  /// Anchored position where each pass ends.
  Vector2 targetAnchorPosition;
  /// The running hand tween (the sauce drag kills it).
  Tween sequence;

  void Start() override;
};

}  // namespace ws
