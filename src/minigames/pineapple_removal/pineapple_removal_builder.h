// "Pineapple Removal": the pizza shop's third minigame scene, on the minigame frame. A big pizza
// slides up into the middle with its pineapple pieces; a hand shows twice how a piece is
// dragged away; the banner slides down with the task.
#pragma once

namespace ws {

class Engine;
class Scene;
struct PineappleRemovalContent;

inline constexpr const char* kPineappleRemovalScene = "Pineapple Removal";

void BuildPineappleRemoval(Engine& engine, Scene& scene, const PineappleRemovalContent& content);

}  // namespace ws
