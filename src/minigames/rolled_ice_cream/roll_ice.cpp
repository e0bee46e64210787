/*
 * Starts the roll's animation when the scraper touches it, and retires the roll when a container
 * has caught it. The callback runs before DisableAnimator returns.
 */
#include "minigames/rolled_ice_cream/roll_ice.h"

#include "platform/media/animator.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"

namespace ws {

void RollIce::DisableAnimator(const std::function<void()>& caught) {
  // Off first, so the caught roll cannot enter another trigger.
  if (BoxCollider2D* c = Collider.get()) c->SetEnabled(false);
  if (GameObject* roll = RollObject.get()) roll->SetActive(false);
  if (Animator* animator = IceRollAnim.get()) animator->SetEnabled(false);
  if (caught) caught();
}

void RollIce::OnTriggerEnter2D(Collider2D& other) {
  if (!other.CompareTag("Raschetta")) return;
  if (Animator* animator = IceRollAnim.get()) animator->SetTrigger("RollIce");
}

}  // namespace ws
