// CoinEffectUI: a counter icon's reaction when the particles of a fly-to-counter effect reach it.
#pragma once

#include <string>

#include "platform/media/animator.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class ParticleSystem;

class CoinEffectUI : public Component {
 public:
  /// Played on the icon when matching particles arrive.
  Ref<ParticleSystem> particle;
  /// The icon's animator, whose "CoinPickup" trigger fires on arrival.
  Ref<Animator> CoinUiAnimator;
  /// The tag of the effects this icon reacts to.
  std::string TagToCompare;

  void OnParticleCollision(GameObject& effect) override;

 private:
  int _coinUIAnimatorHash = Animator::StringToHash("CoinPickup");
};

}  // namespace ws
