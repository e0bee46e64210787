// MinigameLoseUI: the lose screen of a minigame. When its object is shown it plays its sound,
// pops its panel in over 1 s, and 1.3 s after it was shown ends the visit as a loss
// (GameManager::Exit(false)).
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"

namespace ws {

class AudioSource;
class MinigameSession;
class RectTransform;

class MinigameLoseUI : public Component {
 public:
  /// The lose panel; pops in to scale 1.
  Ref<RectTransform> LoseRectTransform;
  /// Ease of the pop-in.
  Ease ease = kDefaultEase;
  /// The lose sound.
  Ref<AudioSource> LoseSound;

  static constexpr float kPopInSeconds = 1.0f;
  static constexpr float kSecondsToExit = 1.3f;

  /// The scene's session, when the scene has one: the screen ends the minigame there (lost)
  /// and ends the visit through it, so the first result stands. A screen shown after another
  /// result hides itself again. Without a session it calls GameManager::Exit itself.
  Ref<MinigameSession> Session;

  void OnEnable() override;
};

}  // namespace ws
