/*
 * Turns a held pointer into a TouchStick value and draws the knob from the player's axes.
 * OnPointerDown records the pointer's id, Aim follows it from drag events and from Update, and Let
 * frees the stick and zeroes the value.
 */
#include "platform/ui/on_screen_stick.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/objects/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace ws {

Vector2 OnScreenStick::value() const { return stick_ ? stick_->value() : Vector2{}; }

void OnScreenStick::Awake() {
  stick_ = GetComponent<TouchStick>();
  if (!stick_) stick_ = gameObject()->AddComponent<TouchStick>();
}

void OnScreenStick::Update() {
  // Once let go, the finger may still be down, but its id no longer matches, so its later drags
  // and release do nothing until a new press.
  if (isHeld() && !(interactable && CanvasGroup::AllowsInteraction(*gameObject()))) Let();
  // Moves shorter than the drag threshold reach no drag handler: follow the pointer itself.
  if (isHeld())
    if (const PointerEventData* p = gameObject()->engine().Get<EventSystem>().pointer(pointerId_)) Aim(p->position);
  ShowKnob();
}

void OnScreenStick::OnDisable() {
  Let();
  // Drawn here because Update does not run while disabled.
  ShowKnob();
}

bool OnScreenStick::OnPointerDown(PointerEventData& e) {
  // The first pointer keeps the stick; a second is taken but ignored.
  if (!isHeld() && interactable && CanvasGroup::AllowsInteraction(*gameObject())) {
    pointerId_ = e.pointerId;
    Aim(e.position);
  }
  return true;
}

bool OnScreenStick::OnDrag(PointerEventData& e) {
  if (e.pointerId == pointerId_) Aim(e.position);
  return true;
}

bool OnScreenStick::OnPointerUp(PointerEventData& e) {
  if (e.pointerId == pointerId_) Let();
  return true;
}

void OnScreenStick::Aim(Vector2 p) {
  RectTransform* rt = GetRectTransform(gameObject());
  if (!rt || !stick_) return;
  const Rect r = rt->worldRect();
  // The floor of 1 avoids dividing by zero on an empty base. For a 200 by 200 base, a pointer 50
  // pixels right of centre gives (0.5, 0).
  const float radius = std::max(std::min(r.width, r.height) * 0.5f, 1.f);
  stick_->SetValue((p - r.center()) / radius);
}

void OnScreenStick::Let() {
  pointerId_ = kFree;
  if (stick_) stick_->SetValue({});
}

void OnScreenStick::ShowKnob() {
  RectTransform* k = knob.get();
  RectTransform* rt = GetRectTransform(gameObject());
  if (!k || !rt || !stick_) return;
  InputPlayer& player = gameObject()->engine().Get<Input>().GetPlayer(stick_->playerId);
  Vector2 shown{player.GetAxis(stick_->horizontalAxis), player.GetAxis(stick_->verticalAxis)};
  // Two keys at once can give (1, 1), which becomes about (0.71, 0.71).
  if (shown.magnitude() > 1) shown = shown.normalized();
  // The knob's rim stops at the base's rim.
  const Vector2 size = rt->size(), knobSize = k->size();
  // A base of 200 and a knob of 80 give a reach of 60; a knob larger than its base stays centred.
  const float reach = std::max(std::min(size.x, size.y) - std::min(knobSize.x, knobSize.y), 0.f) * 0.5f;
  k->SetAnchoredPosition(shown * reach);
}

}  // namespace ws
