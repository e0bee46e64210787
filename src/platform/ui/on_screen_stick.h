// OnScreenStick: an on-screen stick on a screen-space canvas, held by a finger or the mouse.
//
// A pointer that goes down anywhere on the stick's base grabs it (the whole base is the handle,
// so a mouse need not find the knob). While held, the deflection is the pointer's offset from
// the base's centre over the base's radius (half its smaller side), clamped to the unit circle;
// it drives two axes of the input map through the TouchStick on this object (added when
// missing), and falls back to zero when the pointer is lifted, its gesture is cancelled, or the
// stick is hidden. The knob shows the player's axes, so on desktop it also follows the keys
// that feed them (arrows and WASD).
#pragma once

#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class RectTransform;
class TouchStick;

class OnScreenStick : public Component {
 public:
  /// Moved inside the base to show the deflection (optional; a child centred on the base).
  Ref<RectTransform> knob;
  bool interactable = true;

  /// The deflection the stick itself gives, in the unit circle.
  Vector2 value() const;
  bool isHeld() const { return pointerId_ != kFree; }
  TouchStick* touchStick() const { return stick_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  bool OnPointerDown(PointerEventData& e) override;
  bool OnPointerUp(PointerEventData& e) override;
  bool OnBeginDrag(PointerEventData&) override { return true; }
  bool OnDrag(PointerEventData& e) override;
  bool OnEndDrag(PointerEventData&) override { return true; }

 private:
  static constexpr int kFree = -1000;
  void Aim(Vector2 screenPoint);
  void Let();
  void ShowKnob();

  TouchStick* stick_ = nullptr;
  int pointerId_ = kFree;
};

}  // namespace ws
