// How the autoplay bot plays the ice mixer: it watches the throws in the air and keeps the lid
// the way the next one to arrive needs it: open for a ball, shut for a bomb (the first open also
// ends the tutorial). At the mistake rate it lets one throw of the visit through the wrong way.
#pragma once

#include "minigames/kit/minigame_strategy.h"
#include "platform/objects/object.h"

namespace ws {

class Collider2D;
class GameObject;
class IceMinigame2;
class LidToggle;
class RectTransform;

class IceMixerStrategy : public MinigameStrategy {
 public:
  void Begin(Engine& engine, Scene& scene, MinigameSession& session) override;
  bool Act(BotHands& hands) override;

 private:
  /// Whether the next throw to reach the mixer (`which`) is a bomb; false when none is on its
  /// way.
  bool BombComesFirst(GameObject*& which) const;

  const Scene* scene_ = nullptr;
  Ref<IceMinigame2> mixer_;
  Ref<LidToggle> toggle_;
  Ref<RectTransform> button_;
  Ref<Collider2D> inside_;
  bool decided_ = false;
  bool wrong_ = false;
  bool mistakeMade_ = false;
  Ref<GameObject> letThrough_;  ///< the throw the visit's mistake is about, until it lands
};

}  // namespace ws
