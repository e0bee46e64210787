// "Pizza Boxes": the pizza shop's second minigame scene, on the minigame frame. Open boxes stand
// on a belt in the scene's world; the arrow points at the one in the check zone; three buttons
// at the bottom, one per kind of pizza, each with the kind's picture and name.
#pragma once

namespace ws {

class Engine;
class Scene;
struct PizzaBoxesContent;

inline constexpr const char* kPizzaBoxesScene = "Pizza Boxes";

void BuildPizzaBoxes(Engine& engine, Scene& scene, const PizzaBoxesContent& content);

}  // namespace ws
