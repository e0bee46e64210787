// GancioInternalCollider: the trigger inside the claw, on while the claw heads home. The ball
// it holds when the claw arrives is the prize.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Collider2D;
class GancioClawMachine;

class GancioInternalCollider : public Component {
 public:
  /// The claw's controller.
  Ref<GancioClawMachine> ClawMachine;

  /// Every physics step a ball stays inside; with several, the last one reported wins.
  void OnTriggerStay2D(Collider2D& other) override;
};

}  // namespace ws
