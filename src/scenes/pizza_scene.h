// "Pizza Assembly": the pizza shop's minigame scene, loaded on top of the station. The order
// card on the left, the pizza in the middle, the shelf of sauce and toppings at the bottom,
// the clock at the top; the result screens cover it all at the end.
#pragma once

#include "platform/objects/component.h"

namespace ws {

class Engine;
class Scene;
class StartPizzaMinigame;

/// The launcher's intro: the panel is in, and 2 s later the stars and the clock start (the
/// animation events of the scene's intro).
class PizzaIntro : public Component {
 public:
  static constexpr float kStartDelay = 2;
  StartPizzaMinigame* launcher = nullptr;
  void Start() override;
};

/// A shelf spot that holds its piece in its middle, like a layout group: a piece released off
/// the pizza comes back to the spot it was taken from.
class ShelfSpot : public Component {
 public:
  void LateUpdate() override;
};

namespace scenes {

inline constexpr const char* kPizzaScene = "Pizza Assembly";
void BuildPizzaAssembly(Engine& engine, Scene& scene);

}  // namespace scenes
}  // namespace ws
