// UnloadShopScene: the leave control of a minigame scene.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Minigame;
class MinigameSession;

class UnloadShopScene : public Component {
 public:
  /// The scene's minigame, whose Win flag the visit ends with.
  Ref<Minigame> MiniGame;
  /// The scene's session, when it has one: leaving ends the visit through it, so a minigame
  /// already won or lost (its result screen showing) ends with that result.
  Ref<MinigameSession> Session;

  /// Interface control (the leave button): ends the visit with MiniGame's Win flag, a loss
  /// without one.
  void UnloadShop();
};

}  // namespace ws
