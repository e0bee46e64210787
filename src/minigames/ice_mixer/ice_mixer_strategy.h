// How the autoplay bot plays the ice mixer: it watches the throws in the air and keeps the lid
// the way the next one to arrive needs it: open for a ball, shut for a bomb (the first open also
// ends the tutorial). At the mistake rate it lets one throw of the visit through the wrong way.
#pragma once

#include <cstdint>

#include "minigames/kit/minigame_strategy.h"
#include "platform/objects/object.h"

namespace ws {

class Collider2D;
class IceMinigame2;
class LidToggle;
class RectTransform;

class IceMixerStrategy : public MinigameStrategy {
 public:
  void Begin(Engine& engine, Scene& scene, MinigameSession& session) override;
  bool Act(BotHands& hands) override;

 private:
  /// Whether the next throw to reach the mixer is a bomb; false when none is on its way.
  bool BombComesFirst(uint64_t& which) const;

  const Scene* scene_ = nullptr;
  Ref<IceMinigame2> mixer_;
  Ref<LidToggle> toggle_;
  Ref<RectTransform> button_;
  Ref<Collider2D> inside_;
  bool decided_ = false;
  bool wrong_ = false;
  uint64_t letThrough_ = 0;  ///< the throw the visit's mistake is about
};

}  // namespace ws
