// IceMinigame3: the controller of the ice-tapping minigame. Every tap of the mixer button
// raises the draining ProgressBar, shakes the mixer, plays its sound and sends a floating text
// up; filling the bar to its threshold before the countdown ends wins, the end of the time
// loses. The first time, a hand points at the button and the countdown waits until the
// tutorial has been acknowledged (SetTutorialDone, bound to the button).
#pragma once

#include <cstdint>

#include "platform/media/animator.h"
#include "platform/base/singleton.h"
#include "platform/objects/object.h"
#include "platform/tween/tween.h"

namespace ws {

class AudioSource;
class GameObject;
class Image;
class MinigameSession;
class ProgressBar;
class Template;
class Text;
class Transform;

/// The live controller is its Instance; a second one removes itself.
class IceMinigame3 : public Singleton<IceMinigame3> {
 public:
  /// The bar.
  Ref<ws::ProgressBar> ProgressBar;
  /// Multiplier of a tap's gain.
  float ClickRate = 1;
  /// Gain of one tap before the multiplier.
  float ProgressIncreaseAmount = 0.05f;
  /// The mixer; receives "ShakeMixer" and "StopMixer".
  Ref<Animator> MixerAnimator;
  /// Length of the minigame, seconds.
  int32_t StartSeconds = 0;
  /// Seconds left.
  Ref<Text> TimeText;

 private:
  float _currentTime = 0;

 public:
  /// Its fill is the fraction of time left.
  Ref<Image> TimerImage;
  /// The minigame runs: set by the launcher, cleared at the end.
  bool StartTimer = false;
  /// The victory screen (carries UIVictory) and the lose screen (carries MinigameLoseUI).
  Ref<GameObject> VictoryText;
  Ref<GameObject> LoseImage;
  /// Played on every tap.
  Ref<AudioSource> MixerSound;

 private:
  int _startShakeMixer = Animator::StringToHash("ShakeMixer");
  int _stopShakeMixer = Animator::StringToHash("StopMixer");

 public:
  /// Copied on every tap (carries a FloatingText).
  Template* FloatingText = nullptr;
  /// Where the floating text is created.
  Ref<Transform> FloatingTextSpawnPos;
  /// The tutorial hand.
  Ref<GameObject> HandTut;
  /// The scene's session, which the start and the end go through.
  Ref<MinigameSession> Session;

  static constexpr float kPunchSeconds = 0.2f;
  static constexpr int kPunchVibrato = 10;
  static constexpr float kPunchElasticity = 1;

  /// Bound to the mixer button: one tap (accepted at any time).
  void UpdateProgressBar();
  /// Bound to the mixer button: ends the tutorial for good the first time.
  void SetTutorialDone();
  /// Bound to the mixer button's press and release.
  void PlayMixerAnimation();
  void StopMixerAnimation();
  /// Shows the victory or the lose screen; the first end stands.
  void EndMinigame(bool win);

  float currentTime() const { return _currentTime; }
  bool ended() const;

  void Start() override;
  void Update() override;

 protected:
  void OnAwake() override;

 private:
  bool _ended = false;
  Tween _punch;
};

}  // namespace ws
