// Button: runs its click handlers, in subscription order, when tapped while interactable.
//
// The press look: while the pointer is held on it, the target graphic is tinted with
// `pressedColor` (and shows `pressedSprite` if set); a button that is not interactable (its
// own flag, or a CanvasGroup above it) is tinted `disabledColor` and swallows taps without
// running anything. A tap that starts on the button and is released off it is not a click.
#pragma once

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Graphic;
struct Sprite;

class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;
  /// The graphic tinted by the press look; the Graphic on this object when left null (set it
  /// before the button is enabled).
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  const Sprite* pressedSprite = nullptr;

  /// Its own flag and every CanvasGroup above it.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  /// The tint the press look multiplies into the target graphic's colour now.
  Color CurrentTint() const;

  void OnEnable() override;
  void OnDisable() override;
  bool OnPointerDown(PointerEventData& e) override;
  bool OnPointerUp(PointerEventData& e) override;
  bool OnPointerClick(PointerEventData& e) override;

 private:
  Graphic* linked_ = nullptr;
  bool pressed_ = false;
};

}  // namespace ws
