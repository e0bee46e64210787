/*
 * Turns the tip's first contact with a ball into the stop flag, which the descent tween polls, and
 * the animator's open trigger.
 */
#include "minigames/claw_machine/gancio_handle.h"

#include "minigames/claw_machine/gancio_claw_machine.h"
#include "platform/media/animator.h"
#include "platform/physics/collider2d.h"

namespace ws {

void GancioHandle::OnTriggerEnter2D(Collider2D& other) {
  if (!other.CompareTag(GancioClawMachine::kBallTag)) return;
  // Off before anything else, so a second ball cannot fire the open trigger again.
  if (Collider2D* own = GancioHandleCollider.get()) own->SetEnabled(false);
  GancioClawMachine* claw = Gancio.get();
  if (!claw) return;
  claw->StopClawMove = true;
  if (Animator* animator = claw->GancioClawMachinAnimator.get()) animator->SetTrigger(GancioClawMachine::kClawOpen);
}

}  // namespace ws
