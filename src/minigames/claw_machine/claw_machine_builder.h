// "Claw Machine": the claw arcade's minigame scene, loaded over the station. The glass case
// with its prize balls and the prize chute fills the middle; the control panel with the left,
// right and drop buttons slides up from the bottom; the leave control is at the top right.
#pragma once

namespace ws {

class Engine;
class Scene;
struct ClawMachineContent;

inline constexpr const char* kClawMachineScene = "Claw Machine";

void BuildClawMachine(Engine& engine, Scene& scene, const ClawMachineContent& content);

}  // namespace ws
