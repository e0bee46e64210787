// TestMoveSprite: the hook, steered with the on-screen stick (or the keys that feed the same
// axes) in the fixed step, already during the launcher's intro. Any push of the stick moves it
// at full speed; it stays within its limits. When it touches the fish (a collider tagged
// "Fish"), the fish holds still, the rod shakes every 2 s and the bar with its marker and the
// pick-fish button come up; they go again when it leaves the fish.
#pragma once

#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/tween.h"

namespace ws {

class AudioSource;
class Fish;
class GameObject;
class HoldButton;
class InputPlayer;
class ParticleSystem;
class RectTransform;
class SmallLineFishing;

class TestMoveSprite : public Component {
 public:
  /// Speed in scene units (those of its parent, the minigame's world root) per second, in any
  /// direction.
  float HorizontalSpeed = 1;

 private:
  Vector3 _movementDirection;

 public:
  /// Limits of the hook, scene units.
  float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;

 private:
  /// The input map's first player, fetched on first use.
  InputPlayer* _player = nullptr;

 public:
  /// Shown while the hook touches the fish.
  Ref<HoldButton> PickFishButton;
  Ref<GameObject> FishingBar;
  /// The fish (may be empty).
  Ref<Fish> fish;
  /// The rod picture that shakes.
  Ref<RectTransform> Canna;
  /// The bar's moving marker.
  Ref<SmallLineFishing> SmallLine;

 private:
  Tween _shakeTween;

 public:
  /// Played when the hook reaches the fish.
  Ref<ParticleSystem> EnterFishParticle;
  Ref<AudioSource> SoundFeedback;

  static constexpr const char* kFishTag = "Fish";
  static constexpr float kShakeEverySeconds = 2;
  static constexpr float kShakeSeconds = 0.5f;
  static constexpr float kShakeStrength = 4;
  static constexpr int kShakeVibrato = 12;
  static constexpr float kShakeRandomness = 90;

  /// Named call "ShakeCanna": ends the last shake (the rod back at rest) and, unless the fish
  /// has been judged, starts a new one.
  void ShakeCanna();

  Vector3 movementDirection() const { return _movementDirection; }
  const Tween& shakeTween() const { return _shakeTween; }

  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace ws
