// HandTutPizzaMinigame3: the hand that shows the gesture at the start: it moves to its target
// while it fades to its target alpha, twice, then it is gone for good.
#pragma once

#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Image;
class RectTransform;

class HandTutPizzaMinigame3 : public Component {
 public:
  Ref<RectTransform> imageRectTransform;
  Ref<Image> image;
  /// Seconds of one pass.
  float animationDuration = 1;
  /// Anchored position where each pass ends.
  Vector2 targetAnchorPosition;
  /// The hand's alpha at the end of each pass.
  float targetAlpha = 0;

  static constexpr int kPasses = 2;

  void Start() override;
};

}  // namespace ws
