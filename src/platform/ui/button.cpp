#include "platform/ui/button.h"

#include "platform/objects/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_graphic.h"

namespace ws {

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(*gameObject()); }

Color Button::CurrentTint() const {
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::OnEnable() {
  Graphic* g = targetGraphic.get();
  if (!g) g = GetComponent<Graphic>();
  if (g && !g->tintedBy_) {
    g->tintedBy_ = this;
    linked_ = g;
    targetGraphic = g;
  }
}

void Button::OnDisable() {
  pressed_ = false;
  if (Graphic* g = targetGraphic.get(); g && g == linked_ && g->tintedBy_ == this) g->tintedBy_ = nullptr;
  linked_ = nullptr;
}

// A button takes every pointer event aimed at it, interactable or not, so a tap on a disabled
// button reaches nothing behind it.
bool Button::OnPointerDown(PointerEventData&) {
  pressed_ = IsInteractable();
  return true;
}

bool Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  return true;
}

bool Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Raise();
  return true;
}

}  // namespace ws
