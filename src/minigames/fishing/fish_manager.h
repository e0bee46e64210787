// FishManager: the controller of the fishing minigame. The player steers a hook across the pond
// onto the fish, which jumps somewhere new every ten seconds; once hooked, a marker sweeps a
// small bar and the pick action stops it: close enough to the target line wins. A stop too far
// off, or the end of the countdown, loses.
#pragma once

#include "minigames/minigame.h"
#include "platform/objects/object.h"

namespace ws {

class AudioSource;
class GameObject;
class Image;
class MinigameSession;
class Text;

class FishManager : public Minigame {
 public:
  /// The live controller; a second one destroys itself.
  static inline FishManager* Instance = nullptr;
  /// Seconds left, rounded up.
  Ref<Text> TimerText;
  /// Its fill shows the fraction of time left.
  Ref<Image> TimerImage;

 private:
  float _currentTime = 0;

 public:
  /// The minigame runs: set by the launcher, cleared at the end.
  bool StartTimer = false;
  /// The fish has been judged: stops the countdown and the rod's shaking.
  bool StopTimeCounter = false;
  /// Length of the minigame, seconds.
  float StartSeconds = 0;
  /// The victory screen (carries UIVictory) and the lose screen (carries MinigameLoseUI).
  Ref<GameObject> VictoryText;
  Ref<GameObject> LoseImage;
  /// The pond's background sound; plays only with sound effects on.
  Ref<AudioSource> FishBGM;
  /// The scene's session, which the start and the end go through.
  Ref<MinigameSession> Session;

  /// Ends the minigame with the victory or the lose screen; the first end stands.
  void EndMinigame(bool win);

  float currentTime() const { return _currentTime; }
  bool ended() const { return _ended; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool _ended = false;
};

}  // namespace ws
