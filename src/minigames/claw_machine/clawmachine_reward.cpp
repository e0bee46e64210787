/*
 * Kicks the ball off its centre position when it starts; a ball without a body gets no kick.
 */
#include "minigames/claw_machine/clawmachine_reward.h"

#include "platform/objects/transform.h"
#include "platform/physics/rigidbody2d.h"

namespace ws {

void ClawmachineReward::Start() {
  if (Rigidbody2D* body = RB.get()) {
    const Vector3 at = transform()->position();
    body->AddForceAtPosition(kStartImpulse, {at.x, at.y}, ForceMode2D::Impulse);
  }
}

}  // namespace ws
