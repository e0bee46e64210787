// TutorialPlay: how the autoplay bot plays the captain's tutorial of a new game, as a player
// would, through taps at screen positions only: the free call, the captain's bubble, each
// sentence once it is typed out, the rewards, the hire and the decoration over their hands,
// the second call. The tutorial's customer is served like any other customer (the bot's own
// part), and so is its minigame.
#pragma once

#include "platform/base/math.h"
#include "platform/objects/object.h"

namespace ws {

class BotHands;
class GameObject;
class TrainConductor;
class TutorialManager;

class TutorialPlay {
 public:
  /// The tutorial of this station is still to be played.
  static bool Running();
  /// Feeds at most one gesture for the stage on screen; true when it did, or when the stage is
  /// one to wait through (a sentence still typed, a panel still sliding in).
  bool Act(BotHands& hands);

 private:
  bool TapScreen(BotHands& hands, GameObject* element) const;
  bool TapWorldElement(BotHands& hands, GameObject* element) const;
  bool TapWorld(BotHands& hands, Vector3 world) const;
  bool Talk(BotHands& hands, TutorialManager& tutorial) const;

  Ref<TrainConductor> captain_;
};

}  // namespace ws
