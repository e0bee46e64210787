// GancioHandle: the claw's tip. The first ball it meets stops the descent and opens the claw;
// then its collider goes off, so it reacts once a game.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Collider2D;
class GancioClawMachine;

class GancioHandle : public Component {
 public:
  /// The claw's controller.
  Ref<GancioClawMachine> Gancio;
  /// The tip's own trigger.
  Ref<Collider2D> GancioHandleCollider;
  /// The controller again; nothing reads it.
  Ref<GancioClawMachine> ClawMachine;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace ws
