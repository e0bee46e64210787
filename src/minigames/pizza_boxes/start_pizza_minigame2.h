// StartPizzaMinigame2: the pizza boxes' launcher. When it starts it slides its panel in (1 s),
// rests (1 s) and starts the minigame's clock; StartTimer does the same at once.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"

namespace ws {

class Pizza2;
class RectTransform;

class StartPizzaMinigame2 : public Component {
 public:
  /// The panel that slides in (to anchored y 0).
  Ref<RectTransform> UIRect;
  Ease ease = kDefaultEase;
  /// The scene's controller.
  Ref<Pizza2> PizzaMinigame;

  /// The slide's end: the minigame runs, unless it has already ended.
  void StartTimer();

  void Start() override;
};

}  // namespace ws
