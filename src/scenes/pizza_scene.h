// "Pizza Assembly": the pizza shop's minigame scene, loaded on top of the station. The order
// card on the left, the pizza in the middle, the shelf of sauce and toppings at the bottom,
// the clock at the top; the result screens cover it all at the end.
#pragma once

namespace ws {

class Engine;
class Scene;

namespace scenes {

inline constexpr const char* kPizzaScene = "Pizza Assembly";
void BuildPizzaAssembly(Engine& engine, Scene& scene);

}  // namespace scenes
}  // namespace ws
