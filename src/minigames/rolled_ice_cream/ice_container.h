// IceContainer: a container the player can choose (a cone or a cup). Chosen, it descends
// under the ice machine and sweeps left and right at 5.3 units/s between MinX and MaxX while
// the dispenser and the other container rise out of the way; a roll that falls into its
// trigger lands in one of its two places. The wrong container ends the minigame as soon as
// its descent is over.
#pragma once

#include <string>

#include "platform/media/animator.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace ws {

class AudioSource;
class Gelateria;
class GameObject;
class IceDispenser;
class ParticleSystem;
class SpriteRenderer;
struct Sprite;

class IceContainer : public Component {
 public:
  /// Compared with the ordered container's BaseName.
  std::string ContainerName;
  /// Ease of the descent.
  Ease ease = kDefaultEase;
  /// World x limits of the sideways motion.
  float MaxX = 0;
  float MinX = 0;
  /// Drop of the descent, world units.
  float Y = 1.6f;
  /// Moving towards +x.
  bool changeDir = true;

 private:
  /// The sideways motion has begun.
  bool _beginMovement = false;

 public:
  /// Receives "Start" when chosen.
  Ref<Animator> BackConoOrCupAnim;
  /// The two roll places inside the container.
  Ref<GameObject> FirstIce;
  Ref<GameObject> SecondIce;

 private:
  /// The renderers of those places.
  Ref<SpriteRenderer> _firstSprite;
  Ref<SpriteRenderer> _secondSprite;

 public:
  /// The machine's dispenser, moved away when play begins.
  Ref<IceDispenser> Dispenser;
  /// The container that was not chosen.
  Ref<GameObject> OtherContainer;
  /// A sprite mask switched on when chosen.
  Ref<GameObject> Mask;
  /// The container's picture; it stops interacting with masks when chosen.
  Ref<SpriteRenderer> ContainerSprite;
  Ref<Gelateria> GelateriaManager;
  /// Played when a roll lands.
  Ref<ParticleSystem> IceParticles;
  /// Heard when a roll lands, so a catch is noticed without looking at the container.
  Ref<AudioSource> CatchSound;

 private:
  int _startHash = Animator::StringToHash("Start");
  /// This container ended the minigame.
  bool _stopMinigame = false;

 public:
  static constexpr float kSweepSpeed = 5.3f;  ///< world units per second
  static constexpr float kDescentSeconds = 0.5f;
  static constexpr float kOtherRiseSeconds = 1;
  static constexpr float kPunchSeconds = 0.2f;
  static constexpr int kPunchVibrato = 10;
  static constexpr float kPunchElasticity = 1;

  /// Control: the player chooses this container.
  void StartContaier();

  bool beginMovement() const { return _beginMovement; }
  bool stopMinigame() const { return _stopMinigame; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void Fill(const Sprite* roll);
  Tween _punch;
};

}  // namespace ws
