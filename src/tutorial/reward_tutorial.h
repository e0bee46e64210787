// RewardTutorial: one of the rewards the captain drops, on the tappable child of the reward
// object. A tap collects it once: the reward leaves the tutorial's list (the last one raises
// the stage), pays by its kind, plays its sound and the fly-to-counter effect, and shrinks
// away before the reward object is destroyed.
#pragma once

#include <cstdint>

#include "core/shop_item_type.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class AudioSource;

class RewardTutorial : public Component {
 public:
  /// Seconds the shrink takes.
  static constexpr float kShrinkSeconds = 0.1f;

  /// What the reward grants (coins, gems or tickets by ItemType).
  int32_t CurrencyReward = 0;
  /// Played on collection when present and sound effects are on.
  Ref<AudioSource> AudioCollect;
  /// What is granted and which effect plays: Gold plays the effect and grants nothing.
  ShopItemType ItemType = ShopItemType::GoldTutorial;

  /// The tap: collects the reward unless it was collected already.
  void Collect();

  bool OnPointerClick(PointerEventData& event) override;

 private:
  void Grant();
  GameObject* RewardObject() const;
};

}  // namespace ws
