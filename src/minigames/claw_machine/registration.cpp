// The claw machine's registration: its scene, content file, builder and bot strategy.
#include <memory>

#include "minigames/claw_machine/claw_machine_builder.h"
#include "minigames/claw_machine/claw_machine_content.h"
#include "minigames/claw_machine/claw_machine_strategy.h"
#include "minigames/kit/minigame_registry.h"

namespace ws {

void RegisterClawMachine(MinigameRegistry& registry) {
  registry.Add(MakeMinigame<ClawMachineContent>(kClawMachineScene, "claw_machine.json", ReadClawMachine, BuildClawMachine,
                                                [] { return std::make_unique<ClawMachineStrategy>(); }));
}

}  // namespace ws
