/*
 * Passes a button press on to its animator; without an animator nothing happens.
 */
#include "camera_ui/button_rubber_animation.h"

#include "platform/media/animator.h"

namespace ws {

void ButtonRubberAnimation::SetAnimatorTrigger() {
  if (Animator* animator = RubberButtonAnimator.get()) animator->SetTrigger("Pressed");
}

}  // namespace ws
