// StrandedHint: points the player to the leave control once the claw can do nothing more (it
// came home empty, or its descent met no ball): a hint is shown and the control starts to
// pulse, so the way out is plain.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;
class GancioClawMachine;
class RectTransform;

class StrandedHint : public Component {
 public:
  Ref<GancioClawMachine> Claw;
  /// The leave control, which pulses.
  Ref<RectTransform> Leave;
  /// Shown with the pulse (a hand pointing at the control, a line of text); starts hidden.
  Ref<GameObject> Hint;

  static constexpr float kPulseScale = 1.15f;
  static constexpr float kPulseSeconds = 0.45f;

  bool shown() const { return _shown; }

  void Update() override;

 private:
  bool _shown = false;
};

}  // namespace ws
