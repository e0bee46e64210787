// StartFarmingMinigame: the launcher of the fruit stand's scene. When it becomes enabled its
// panel slides in; the basket's clock starts 2 s after that began.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"

namespace ws {

class RectTransform;

class StartFarmingMinigame : public Component {
 public:
  /// The panel that slides in.
  Ref<RectTransform> UIRect;
  /// Ease of the slide.
  Ease ease = kDefaultEase;

  void OnEnable() override;
};

}  // namespace ws
