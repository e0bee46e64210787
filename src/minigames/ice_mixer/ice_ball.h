// IceBall: a thrown ball of ice. Thrown by an impulse of (15, 15) with its speed then raised
// by half; it must land inside the mixer, where it stays. Landing in the outside zone loses.
// Zones are judged on every physics step the ball overlaps one, only while the minigame runs.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Rigidbody2D;

class IceBall : public Component {
 public:
  /// Its 2D physics body.
  Ref<Rigidbody2D> RB;

  static constexpr float kImpulse = 15;  ///< each axis, N·s
  static constexpr float kSpeedFactor = 1.5f;

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override { Judge(other); }
  void OnTriggerStay2D(Collider2D& other) override { Judge(other); }

 private:
  void Judge(Collider2D& zone);
};

}  // namespace ws
