// ClawHoldButton: a control held down by a pointer. It is pressed when a pointer goes down on it
// and released when that pointer comes up, wherever it is by then, or is cancelled; hiding or
// disabling it, or switching it off, releases it too. The claw's left, right and drop buttons.
// It takes the look of a Button on the same object (pressed and switched-off tints), whose
// interactable flag it keeps in step.
#pragma once

#include "platform/base/event.h"
#include "platform/objects/component.h"

namespace ws {

class ClawHoldButton : public Component {
 public:
  /// A pointer went down on it (while interactable).
  Event<> onPressed;
  /// That pointer came up or was cancelled, or the button went away or off.
  Event<> onReleased;

  bool interactable() const { return interactable_; }
  /// Switching it off releases it.
  void SetInteractable(bool interactable);
  bool pressed() const { return pressed_; }

  bool OnPointerDown(PointerEventData& e) override;
  bool OnPointerUp(PointerEventData& e) override;
  void OnDisable() override;

 private:
  void Release();
  bool interactable_ = true;
  bool pressed_ = false;
  int pointer_ = 0;  // the pointer holding it
};

}  // namespace ws
