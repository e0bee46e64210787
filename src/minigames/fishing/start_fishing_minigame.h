// StartFishingMinigame: the launcher of the fishing scene. When it becomes enabled its panel
// slides in; the fishing minigame's clock starts 2 s after that began.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"

namespace ws {

class RectTransform;

class StartFishingMinigame : public Component {
 public:
  /// The panel that slides in.
  Ref<RectTransform> UIRect;
  /// Ease of the slide.
  Ease ease = kDefaultEase;

  void OnEnable() override;
};

}  // namespace ws
