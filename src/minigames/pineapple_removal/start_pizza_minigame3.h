// StartPizzaMinigame3: the pineapple removal's launcher. When it becomes enabled it slides its
// panel in (1 s), rests (1 s) and starts the countdown; StartTimer does the same at once. The
// controller runs its own slide too; the first start counts, the other finds it started.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"

namespace ws {

class PizzaMinigame3;
class RectTransform;

class StartPizzaMinigame3 : public Component {
 public:
  /// The panel that slides in (to anchored y 0).
  Ref<RectTransform> UIRect;
  Ease ease = kDefaultEase;
  /// The scene's controller.
  Ref<PizzaMinigame3> PizzaMinigame;

  void StartTimer();

  void OnEnable() override;
};

}  // namespace ws
