/*
 * Throws the bomb when it starts, then lets the zone it touches decide between a loss and a plain
 * removal.
 */
#include "minigames/ice_mixer/ice_bomb.h"

#include "minigames/ice_mixer/ice_minigame2.h"
#include "platform/objects/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace ws {

void IceBomb::Start() {
  if (Rigidbody2D* body = RB.get()) {
    body->AddForce({kImpulse, kImpulse}, ForceMode2D::Impulse);
    body->SetVelocity(body->velocity() * kSpeedFactor);
  }
  // Set outside the body check, so a bomb without a body is removed too.
  Invoke("AutoDestroy", kLifetime, [this] { Destroy(gameObject()); });
}

void IceBomb::Judge(Collider2D& zone) {
  IceMinigame2* mixer = IceMinigame2::Instance;
  // Once the round is over, a bomb is left to its timed removal.
  if (!mixer || !mixer->judging()) return;
  if (zone.CompareTag("InIceMixer")) {
    mixer->StopSpawn = true;
    mixer->EndMinigame(false);
    Destroy(gameObject());
  } else if (zone.CompareTag("OutIceMixer")) {
    Destroy(gameObject());
  }
}

}  // namespace ws
