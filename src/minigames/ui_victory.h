// UIVictory: the victory screen of a minigame. When its object is shown it plays its sound,
// pops its panel in over 0.8 s with its particles, and 1.3 s after it was shown ends the visit
// as a win (GameManager::Exit(true)). It pays nothing itself: the released customer does.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"

namespace ws {

class AudioSource;
class MinigameSession;
class GameObject;
class RectTransform;

class UIVictory : public Component {
 public:
  /// The particle effect shown with the pop-in (starts hidden).
  Ref<GameObject> VictoryParticle;
  /// The victory sound.
  Ref<AudioSource> AudioFeedback;
  /// The victory panel; starts scaled down and pops in to scale 1.
  Ref<RectTransform> WinRectTransform;
  /// Ease of the pop-in.
  Ease ease = kDefaultEase;

  static constexpr float kPopInSeconds = 0.8f;
  static constexpr float kSecondsToExit = 1.3f;

  /// The scene's session, when the scene has one: the screen ends the minigame there (won)
  /// and ends the visit through it, so the first result stands. A screen shown after another
  /// result hides itself again. Without a session it calls GameManager::Exit itself.
  Ref<MinigameSession> Session;

  void OnEnable() override;
};

}  // namespace ws
