#include "platform/ui/hold_button.h"

#include "platform/objects/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_graphic.h"

namespace ws {

bool HoldButton::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(*gameObject()); }

uint32_t HoldButton::Bit(int pointerId) {
  const int slot = pointerId - EventSystem::kMousePointerId;  // the mouse takes bit 0
  return slot >= 0 && slot < 32 ? 1u << slot : 0u;
}

void HoldButton::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void HoldButton::Update() {
  if (!IsInteractable()) {
    pointers_ = 0;
    keyHeld_ = false;
  } else {
    // A key holds it from a press it saw: one already down when it showed (Space held while
    // steering, before the pick button came up) does not press it.
    bool down = false, pressed = false;
    for (KeyCode k : keys) {
      down = down || Input::GetKey(k);
      pressed = pressed || Input::GetKeyDown(k);
    }
    keyHeld_ = down && (keyHeld_ || pressed);
  }
  Hold(isHeld());
}

void HoldButton::OnDisable() {
  pointers_ = 0;
  keyHeld_ = false;
  Hold(false);
}

// A press on a control that is not interactable is still taken, so it reaches nothing behind.
bool HoldButton::OnPointerDown(PointerEventData& e) {
  if (IsInteractable()) {
    pointers_ |= Bit(e.pointerId);
    Hold(isHeld());
  }
  return true;
}

bool HoldButton::OnPointerUp(PointerEventData& e) {
  pointers_ &= ~Bit(e.pointerId);
  Hold(isHeld());
  return true;
}

void HoldButton::Hold(bool held) {
  if (held == shown_) return;
  shown_ = held;
  if (Graphic* g = targetGraphic.get()) {
    if (held) {
      restColor_ = g->color;
      g->color = Color{restColor_.r * pressedColor.r, restColor_.g * pressedColor.g, restColor_.b * pressedColor.b,
                       restColor_.a * pressedColor.a};
    } else {
      g->color = restColor_;
    }
  }
  (held ? onPress : onRelease).Raise();
}

}  // namespace ws
