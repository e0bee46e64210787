// StartClawMachineMinigame: the claw machine scene's launcher. When it starts, its panel slides
// to its place (anchored y −37.75) over 1 s; there is no rest and no start action, since the
// claw machine needs no start signal.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"

namespace ws {

class RectTransform;

class StartClawMachineMinigame : public Component {
 public:
  /// The panel that slides in.
  Ref<RectTransform> UIRect;
  /// Ease of the slide.
  Ease ease = kDefaultEase;

  static constexpr float kSlideTargetY = -37.75f;

  void Start() override;
};

}  // namespace ws
