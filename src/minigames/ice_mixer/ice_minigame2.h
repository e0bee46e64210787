// IceMinigame2: the controller of the ice-mixer minigame. Balls of ice and bombs are thrown
// from SpawnPos towards a mixer whose lid the player opens and closes: every ball must land
// inside the mixer and no bomb may. A ball outside or a bomb inside loses; lasting until the
// countdown ends wins. The first time, nothing is thrown and no time runs until the player has
// opened the lid once.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/media/animator.h"
#include "platform/base/singleton.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;
class Image;
class MinigameSession;
class Template;
class Text;
class Transform;

/// The live controller is its Instance; a second one removes itself.
class IceMinigame2 : public Singleton<IceMinigame2> {
 public:
  /// The ball kinds (each carries an IceBall).
  std::vector<Template*> IceBall;
  /// The bomb (carries an IceBomb).
  Template* BombMixer = nullptr;
  /// Where balls and bombs are created.
  Ref<Transform> SpawnPos;
  /// The mixer; receives "OpenMixer" and "CloseMixer".
  Ref<Animator> MixerAnimator;

 private:
  int _openMixer = Animator::StringToHash("OpenMixer");
  int _closeMixer = Animator::StringToHash("CloseMixer");

 public:
  /// Throwing has stopped (set on a loss).
  bool StopSpawn = false;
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
  /// The tutorial hand and text.
  Ref<GameObject> HandTut;
  Ref<GameObject> TutText;
  /// The scene's session, which the start and the end go through.
  Ref<MinigameSession> Session;

  static constexpr float kBallRate = 1;      ///< seconds between balls, the first at once
  static constexpr float kBombDelay = 1;     ///< seconds before the first bomb
  static constexpr float kBombRate = 2;      ///< seconds between bombs

  /// Controls of the mixer: open (which also ends the tutorial) and close the lid.
  void OpenMixer();
  void CloseMixer();
  /// Ends the tutorial for good the first time.
  void SetTutorialDone();
  /// Shows the victory or the lose screen; the first end stands.
  void EndMinigame(bool win);
  /// The timed calls: one throw each, while the minigame runs and the tutorial is done.
  void InstantiateFruitMixer();
  void InstantiateBombMixer();

  float currentTime() const { return _currentTime; }
  bool ended() const;
  /// Whether thrown things are judged now.
  bool judging() const { return StartTimer; }

  void Start() override;
  void Update() override;

 protected:
  void OnAwake() override;

 private:
  bool CanThrow() const;
  void Throw(Template& what);
  bool _ended = false;
};

}  // namespace ws
