// "Pizza Assembly": the pizza shop's first minigame scene, on the minigame frame. The order
// card on the left (the base's picture and name, its recipe, the extra topping), the pizza in
// the middle, the shelf of sauce and toppings at the bottom; the intro animation's events
// burst stars over the pizza and then start the game.
#pragma once

namespace ws {

class Engine;
class Scene;
struct PizzaAssemblyContent;

inline constexpr const char* kPizzaAssemblyScene = "Pizza Assembly";

void BuildPizzaAssembly(Engine& engine, Scene& scene, const PizzaAssemblyContent& content);

}  // namespace ws
