/*
 * Keeps the controller's Reward pointing at the ball inside the claw; a tagged object without a
 * ClawmachineReward is ignored, so Reward keeps its last value.
 */
#include "minigames/claw_machine/gancio_internal_collider.h"

#include "minigames/claw_machine/clawmachine_reward.h"
#include "minigames/claw_machine/gancio_claw_machine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"

namespace ws {

void GancioInternalCollider::OnTriggerStay2D(Collider2D& other) {
  if (!other.CompareTag(GancioClawMachine::kBallTag)) return;
  ClawmachineReward* ball = other.GetComponent<ClawmachineReward>();
  if (!ball) return;
  if (GancioClawMachine* claw = ClawMachine.get()) claw->Reward = ball;
}

}  // namespace ws
