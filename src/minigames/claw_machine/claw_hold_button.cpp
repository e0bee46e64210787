#include "minigames/claw_machine/claw_hold_button.h"

#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace ws {

void ClawHoldButton::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (Button* look = GetComponent<Button>()) look->interactable = interactable;
  if (!interactable) Release();
}

bool ClawHoldButton::OnPointerDown(PointerEventData& e) {
  if (!interactable_ || pressed_) return true;  // taken all the same: nothing beneath reacts
  pressed_ = true;
  pointer_ = e.pointerId;
  onPressed.Raise();
  return true;
}

// The event system sends the pressing pointer's up here wherever it is released, and on a
// cancel as well.
bool ClawHoldButton::OnPointerUp(PointerEventData& e) {
  if (pressed_ && e.pointerId == pointer_) Release();
  return true;
}

void ClawHoldButton::OnDisable() { Release(); }

void ClawHoldButton::Release() {
  if (!pressed_) return;
  pressed_ = false;
  onReleased.Raise();
}

}  // namespace ws
