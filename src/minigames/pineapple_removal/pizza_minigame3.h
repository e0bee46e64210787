// PizzaMinigame3: the pineapple removal's controller. A pizza carries seven pineapple pieces,
// drawn at random from its places; the player drags each away and it fades out. All removed
// before the countdown ends wins; the end of the time loses. The controller slides its own
// panel in and starts the countdown 2 s after the scene came up; pieces can be dragged from the
// start, and those removed before count.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"

namespace ws {

class GameObject;
class Image;
class MinigameSession;
class RectTransform;
class Text;

class PizzaMinigame3 : public Component {
 public:
  /// The live controller; a second one destroys itself.
  static inline PizzaMinigame3* Instance = nullptr;
  /// Pieces still on the pizza: as configured (normally 0), plus one for each piece shown.
  int32_t NumIngredients = 0;
  /// Every place a piece may lie, hidden until chosen; at least kShown.
  std::vector<Ref<GameObject>> Ananas;
  /// The minigame's panel, slid in to anchored y 0 at the start.
  Ref<RectTransform> UIRect;
  Ease ease = kDefaultEase;
  /// Length of the minigame, seconds.
  int32_t StartSeconds = 0;
  /// Whole seconds left.
  Ref<Text> TimeText;

 private:
  float _currentTime = 0;

 public:
  /// Its fill shows the fraction of time left.
  Ref<Image> TimerImage;
  /// The countdown runs: set 2 s after the start, cleared at the end.
  bool StartTimer = false;
  /// The victory screen (UIVictory) and the lose screen (MinigameLoseUI).
  Ref<GameObject> VictoryText;
  Ref<GameObject> LoseImage;
  /// The scene's session, which the start and the end go through.
  Ref<MinigameSession> Session;

  /// Pieces shown, whatever the number of places.
  static constexpr int kShown = 7;

  /// Ends the minigame (the first end stands): stops and shows the screen.
  void EndMinigame(bool win);
  /// One piece fewer on the pizza (the pieces call it as their fade ends).
  void DecreaseTotalIngredients();
  /// The countdown starts, unless the minigame has already ended.
  void Begin();

  float currentTime() const { return _currentTime; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace ws
