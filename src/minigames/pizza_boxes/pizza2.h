// Pizza2: the pizza boxes' controller, on the moving belt. The box under the arrow (the check
// zone, Pizza2CheckZone) is named by pressing one of three buttons: a right answer closes the
// box and, 0.2 s later, steps the belt one box to the right (0.2 s); a wrong answer loses at
// once. Checking TotPizza2ToCheck boxes before the countdown ends wins. Answers count from the
// scene's start; the countdown and the win wait for StartTimer (the launcher's slide).
#pragma once

#include <cstdint>

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/time/routine.h"
#include "platform/tween/ease.h"

namespace ws {

class Collider2D;
class GameObject;
class Image;
class MinigameSession;
class ParticleSystem;
class PizzaIngredient2;
class Text;

class Pizza2 : public Component {
 public:
  /// Ease of the belt's step.
  Ease ease = kDefaultEase;
  /// Length of one belt step to the right, world units (the boxes' spacing).
  float MoveX = 3;

 private:
  bool _canMoveHor = true;

 public:
  /// The box in the check zone: the last one reported there.
  Ref<PizzaIngredient2> Pizza2ToCheck;
  /// Boxes still to check; one less at the end of each belt step.
  int32_t TotPizza2ToCheck = 7;
  /// Length of the minigame, seconds.
  int32_t StartSeconds = 0;
  /// Whole seconds left.
  Ref<Text> TimeText;

 private:
  float _currentTime = 0;

 public:
  /// Its fill shows the fraction of time left.
  Ref<Image> TimerImage;
  /// The minigame runs: set by the launcher, cleared at the end.
  bool StartTimer = false;
  /// The victory screen (UIVictory).
  Ref<GameObject> VictoryText;
  /// Played on a right answer.
  Ref<ParticleSystem> StarsParticle;
  /// The lose screen (MinigameLoseUI).
  Ref<GameObject> LoseImage;
  /// The arrow at the check zone; hidden at the end.
  Ref<GameObject> ArrowImage;
  /// The scene's session, which the end goes through.
  Ref<MinigameSession> Session;

  static constexpr float kCloseSeconds = 0.2f;
  static constexpr float kStepSeconds = 0.2f;

  /// Answer buttons: `pizzaType` is a Pizza2Types number.
  void CheckPizza(int32_t pizzaType);
  /// The belt's step to the right, unless one is running.
  void MoveRight();
  /// Ends the minigame (the first end stands): stops, hides the arrow, shows the screen.
  void EndMinigame(bool win);
  /// The check zone reports a collider in contact (each physics step).
  void CheckZoneStay(Collider2D& other);

  bool canMoveHor() const { return _canMoveHor; }
  float currentTime() const { return _currentTime; }

  void Awake() override;
  void Update() override;

 private:
  Routine CloseAndStep(Ref<PizzaIngredient2> box);
  /// The pause between closing a box and stepping the belt, made once.
  WaitSeconds _pause{kCloseSeconds};
};

}  // namespace ws
