/*
 * Filters particle hits by the effect's tag, then fires the animator trigger and the burst, either
 * of which may be unset.
 */
#include "core/coin_effect_ui.h"

#include "platform/media/particle_system.h"
#include "platform/objects/game_object.h"

namespace ws {

void CoinEffectUI::OnParticleCollision(GameObject& effect) {
  if (!effect.CompareTag(TagToCompare)) return;
  if (Animator* animator = CoinUiAnimator.get()) animator->SetTrigger(_coinUIAnimatorHash);
  if (ParticleSystem* burst = particle.get()) burst->Play();
}

}  // namespace ws
