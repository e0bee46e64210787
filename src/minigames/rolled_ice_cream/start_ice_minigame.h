// StartIceMinigame: the launcher of the rolled-ice-cream scene. When it is enabled it slides its
// panel in and, a second later, starts the look phase (Gelateria::ShowInitialIce).
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"

namespace ws {

class RectTransform;

class StartIceMinigame : public Component {
 public:
  /// The panel that slides in.
  Ref<RectTransform> UIRect;
  /// Ease of the slide.
  Ease ease = kDefaultEase;

  void OnEnable() override;
};

}  // namespace ws
