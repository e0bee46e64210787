#include "core/coin_effect_ui.h"

#include "platform/game_object.h"
#include "platform/particle_system.h"

namespace ws {

void CoinEffectUI::OnParticleCollision(GameObject& effect) {
  if (!effect.CompareTag(TagToCompare)) return;
  if (Animator* animator = CoinUiAnimator.get()) animator->SetTrigger(_coinUIAnimatorHash);
  if (ParticleSystem* burst = particle.get()) burst->Play();
}

}  // namespace ws
