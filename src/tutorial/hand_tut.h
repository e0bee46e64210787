// HandTut: a pointing hand that bobs over a control of the screen: its anchored y travels to
// −260 over half a second, again and again from where it started.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class RectTransform;

class HandTut : public Component {
 public:
  /// Canvas units: where each bob ends.
  static constexpr float kBobToY = -260;
  static constexpr float kBobSeconds = 0.5f;

  /// The hand's picture.
  Ref<RectTransform> HandImage;

  /// Bound to the control the hand points at: the hand goes away.
  void OnTutFinished();

  void Start() override;
};

}  // namespace ws
