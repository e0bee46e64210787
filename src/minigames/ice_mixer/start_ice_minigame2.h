// StartIceMinigame2: the launcher of the ice-mixer scene. When it is enabled it slides its
// panel in and, a second later, sets the minigame running (StartTimer).
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"

namespace ws {

class RectTransform;

class StartIceMinigame2 : public Component {
 public:
  /// The panel that slides in.
  Ref<RectTransform> UIRect;
  /// Ease of the slide.
  Ease ease = kDefaultEase;

  /// What the slide's completion does: IceMinigame2's StartTimer = true.
  void StartTimer();

  void OnEnable() override;
};

}  // namespace ws
