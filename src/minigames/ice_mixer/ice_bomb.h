// IceBomb: a thrown bomb. Thrown by an impulse of (15, 15) with its speed then doubled; it must
// stay out of the mixer. Landing inside loses; landing in the outside zone only removes it, and
// a bomb that lands nowhere is removed 15 s after its throw. Zones are judged on every physics
// step the bomb overlaps one, only while the minigame runs.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Rigidbody2D;

class IceBomb : public Component {
 public:
  /// Its 2D physics body.
  Ref<Rigidbody2D> RB;

  static constexpr float kImpulse = 15;  ///< each axis, N·s
  static constexpr float kSpeedFactor = 2;
  static constexpr float kLifetime = 15;  ///< seconds

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override { Judge(other); }
  void OnTriggerStay2D(Collider2D& other) override { Judge(other); }

 private:
  void Judge(Collider2D& zone);
};

}  // namespace ws
