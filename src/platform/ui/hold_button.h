// HoldButton: a press-and-hold interface control (a steering button, a claw's move button).
//
// It is held from the moment a pointer goes down on it while it is interactable until the last
// thing holding it lets go: onPress runs once at the start, onRelease once at the end. A
// pointer lets go when it is lifted, wherever it is by then (a finger that slides off the
// button still ends the hold), or when its gesture is cancelled. Hiding, disabling or
// destroying the control, or making it not interactable (its own flag or a CanvasGroup above
// it), ends a hold too, so whatever a press started always stops. A drag that begins on it
// stays its own, so a held button never turns into a drag of what lies beneath.
//
// `keys` hold it like a finger on desktop (the arrow keys of a steering button), from a press
// made while it is shown and interactable until they are all up. While held,
// `targetGraphic` (the Graphic on this object when left null) is drawn in its colour times
// `pressedColor`.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/input/input.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Graphic;

class HoldButton : public Component {
 public:
  bool interactable = true;
  Event<> onPress;
  Event<> onRelease;
  /// Keys that hold it while down.
  std::vector<KeyCode> keys;
  Ref<Graphic> targetGraphic;
  Color pressedColor{0.72f, 0.72f, 0.72f, 1};

  bool isHeld() const { return pointers_ != 0 || keyHeld_; }
  /// Its own flag and every CanvasGroup above it.
  bool IsInteractable() const;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  bool OnPointerDown(PointerEventData& e) override;
  bool OnPointerUp(PointerEventData& e) override;
  bool OnBeginDrag(PointerEventData&) override { return true; }
  bool OnDrag(PointerEventData&) override { return true; }
  bool OnEndDrag(PointerEventData&) override { return true; }

 private:
  void Hold(bool held);
  static uint32_t Bit(int pointerId);

  uint32_t pointers_ = 0;  // one bit per pointer holding it (the mouse's id is -1)
  bool keyHeld_ = false;
  bool shown_ = false;     // the held look and onPress have been given
  Color restColor_;
};

}  // namespace ws
