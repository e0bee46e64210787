/*
 * Raises one event on a finger's press and another on its release.
 */
#include "minigames/ice_tapping/mixer_button.h"

namespace ws {

bool MixerButton::OnPointerDown(PointerEventData&) {
  onPressed.Raise();
  return true;
}

bool MixerButton::OnPointerUp(PointerEventData&) {
  onReleased.Raise();
  return true;
}

}  // namespace ws
