// The pizza assembly's registration: its scene, content file, builder and bot strategy.
#include <memory>

#include "minigames/kit/minigame_registry.h"
#include "minigames/pizza_assembly/pizza_assembly_builder.h"
#include "minigames/pizza_assembly/pizza_assembly_content.h"
#include "minigames/pizza_assembly/pizza_assembly_strategy.h"

namespace ws {

void RegisterPizzaAssembly(MinigameRegistry& registry) {
  registry.Add(MakeMinigame<PizzaAssemblyContent>(kPizzaAssemblyScene, "pizza_assembly.json", ReadPizzaAssembly,
                                                  BuildPizzaAssembly,
                                                  [] { return std::make_unique<PizzaAssemblyStrategy>(); }));
}

}  // namespace ws
