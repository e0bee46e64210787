// FishingStrategy: the autoplay bot at the pond. It pushes the on-screen stick toward the fish,
// for just as long as the hook needs to get there, and once the bar is up taps the pick button
// when the marker is about to cross the target line. Now and then, at the bot's mistake rate,
// it pulls with the marker far from the line.
#pragma once

#include "minigames/kit/minigame_strategy.h"
#include "platform/objects/object.h"

namespace ws {

class Camera;
class Fish;
class FishManager;
class GameObject;
class HoldButton;
class OnScreenStick;
class SmallLineFishing;
class TestMoveSprite;

class FishingStrategy : public MinigameStrategy {
 public:
  void Begin(Engine& engine, Scene& scene, MinigameSession& session) override;
  bool Act(BotHands& hands) override;

 private:
  bool Steer(BotHands& hands);
  bool Pull(BotHands& hands);

  Ref<FishManager> manager_;
  Ref<TestMoveSprite> hook_;
  Ref<Fish> fish_;
  Ref<SmallLineFishing> marker_;
  Ref<OnScreenStick> stick_;
  Ref<HoldButton> pick_;
  Ref<Camera> camera_;
  bool decided_ = false;  // whether this catch goes wrong on purpose
  bool wrong_ = false;
};

}  // namespace ws
