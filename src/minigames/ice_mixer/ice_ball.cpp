/*
 * Throws the ball when it starts and loses the minigame once it touches the outside zone.
 */
#include "minigames/ice_mixer/ice_ball.h"

#include "minigames/ice_mixer/ice_minigame2.h"
#include "platform/objects/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace ws {

void IceBall::Start() {
  Rigidbody2D* body = RB.get();
  if (!body) return;
  body->AddForce({kImpulse, kImpulse}, ForceMode2D::Impulse);
  // Must follow the impulse, since it scales the velocity the impulse gave.
  body->SetVelocity(body->velocity() * kSpeedFactor);
}

void IceBall::Judge(Collider2D& zone) {
  IceMinigame2* mixer = IceMinigame2::Instance;
  // EndMinigame turns judging() off, so a second ball out there changes nothing.
  if (!mixer || !mixer->judging() || !zone.CompareTag("OutIceMixer")) return;
  mixer->StopSpawn = true;
  mixer->EndMinigame(false);
  Destroy(gameObject());
}

}  // namespace ws
