// CestoFrutta: the basket of the fruit stand's minigame, and its controller. Fruit and bombs
// fall from the top from the moment the scene starts; the player steers the basket left and
// right with two held buttons. One fruit on the ground, or one bomb in the basket, loses;
// lasting until the countdown ends wins. Catching fruit scores nothing: only surviving counts.
#pragma once

#include <cstdint>
#include <vector>

#include "minigames/minigame.h"
#include "platform/base/math.h"
#include "platform/objects/object.h"

namespace ws {

class Animator;
class AudioSource;
class BombaFrutta;
class Frutta;
class GameObject;
class Image;
class MinigameSession;
class ParticleSystem;
class Template;
class Text;
class Transform;

class CestoFrutta : public Minigame {
 public:
  /// The live controller; a second one destroys itself.
  static inline CestoFrutta* Instance = nullptr;
  /// Played when a fruit is caught.
  Ref<AudioSource> AudioFeedback;

 private:
  bool _moveLeft = false, _moveRight = false;

 public:
  /// The basket's animator; a catch sets its trigger "Frutta".
  Ref<Animator> CestoAnimator;

 private:
  /// The kinds of fruit that fall (templates carrying Frutta) and the bomb (carrying BombaFrutta).
  std::vector<Template*> _frutta;
  Template* _bomba = nullptr;

 public:
  /// Seconds left, rounded up.
  Ref<Text> TimerText;
  /// Its fill shows the fraction of time left.
  Ref<Image> TimerImage;

 private:
  float _currentTime = 0;

 public:
  /// The minigame runs: set by the launcher, cleared at the end.
  bool StartTimer = false;

 private:
  /// The countdown is over or the player has failed.
  bool _stopTimeCounter = false;

 public:
  /// Length of the minigame, seconds; not negative.
  float StartSeconds = 0;
  /// The player has failed (a fruit fell, or a bomb was caught).
  bool GameFinished = false;
  /// Where fruit and bombs appear; at least two distinct points. The copies go beside them
  /// (under their parent, else under the basket's), so they belong to the minigame's scene and
  /// go with it.
  std::vector<Ref<GameObject>> SpawnPositions;

 private:
  Vector3 _lastSpawnPosition;

 public:
  /// x limits of the basket in the scene's own units (its parent's, the minigame's world root).
  float MinX = 0, MaxX = 0;
  /// Played when a fruit is caught.
  Ref<ParticleSystem> PickupParticle;
  /// The victory screen (carries UIVictory) and the lose screen (carries MinigameLoseUI).
  Ref<GameObject> VictoryText;
  Ref<GameObject> LoseImage;
  /// The scene's session, which the start and the end go through.
  Ref<MinigameSession> Session;

 private:
  int32_t _animFruttaHash;

 public:
  static constexpr float kBasketSpeed = 10;  ///< scene units per second
  static constexpr float kFirstFruitSeconds = 0.8f, kFruitEverySeconds = 1.2f;
  static constexpr float kFirstBombSeconds = 1, kBombEverySeconds = 2.5f;
  static constexpr const char* kBasketTag = "CestoFrutta";
  static constexpr const char* kGroundTag = "OutCestoFrutta";
  /// Shuffles of the spawn points tried before the first point that differs is taken.
  static constexpr int kMaxReshuffles = 16;

  CestoFrutta();

  /// Scene set-up: the fruit kinds and the bomb.
  void SetTemplates(std::vector<Template*> frutta, Template* bomba);

  /// Bound to the press and the release of the two steering buttons.
  void MoveRight() { _moveRight = true; }
  void MoveLeft() { _moveLeft = true; }
  void StopMoveRight() { _moveRight = false; }
  void StopMoveLeft() { _moveLeft = false; }

  /// Named calls "SpawnFrutta" and "SpawnBombaFrutta".
  void SpawnFrutta();
  void SpawnBombaFrutta();
  /// The copies' callbacks: a fruit caught, a bomb caught, a fruit on the ground.
  void KillFrutta(Frutta& fruit);
  void KillBomba(BombaFrutta& bomb);
  void HandleLife(Frutta& fruit);

  /// Ends the minigame with the victory or the lose screen; the first end stands.
  void EndMinigame(bool win);

  float currentTime() const { return _currentTime; }
  const std::vector<Template*>& fruitTemplates() const { return _frutta; }
  bool stopTimeCounter() const { return _stopTimeCounter; }
  bool ended() const { return _ended; }
  Vector3 lastSpawnPosition() const { return _lastSpawnPosition; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// Brings a point other than the last one to the front of SpawnPositions; false without one.
  bool NextSpawnPoint(Vector3& at, Transform*& parent);
  GameObject* Spawn(Template& t);
  bool _ended = false;
};

}  // namespace ws
