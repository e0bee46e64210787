// PizzaIntro: the pizza scene's intro in place of an animation — the panel is in, and
// kStartDelay seconds later the launcher's two animation events run (the stars, then the clock).
#pragma once

#include "platform/objects/component.h"

namespace ws {

class StartPizzaMinigame;

class PizzaIntro : public Component {
 public:
  static constexpr float kStartDelay = 2;
  /// The scene's launcher.
  StartPizzaMinigame* launcher = nullptr;

  void Start() override;
};

}  // namespace ws
