// ButtonRubberAnimation: the squash of a pressed button, played by its animator's "Pressed"
// trigger.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Animator;

class ButtonRubberAnimation : public Component {
 public:
  Ref<Animator> RubberButtonAnimator;

  /// Bound to the button.
  void SetAnimatorTrigger();
};

}  // namespace ws
