// CoinTown: the coin pick-up a served customer leaves on the station floor. A tap, or the
// auto-collection when the train leaves, pays its coins into the piggy bank, plays the
// fly-to-counter effect and shrinks the pick-up away.
#pragma once

#include <cstdint>

#include "platform/base/event.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class AudioSource;

class CoinTown : public Component {
 public:
  /// Coins this pick-up pays into the piggy bank; set by the spawner right after the copy.
  int32_t CoinReward = 0;
  /// Played on collection when present and sound effects are on.
  Ref<AudioSource> CoinPickSound;

  /// Collects the pick-up; answers the piggy bank's collect-remaining-coins event.
  void AutoCollect();
  /// Seconds the shrink takes.
  static constexpr float kShrinkSeconds = 0.1f;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool OnPointerClick(PointerEventData& event) override;

 private:
  void Collect();
  void Finish();

  Event<>::Subscription collectRemaining_;
  /// Paid already: a tap or auto-collection during the shrink must not pay twice.
  bool collected_ = false;
};

}  // namespace ws
