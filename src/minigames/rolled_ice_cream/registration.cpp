// The rolled ice cream's registration: its scene, content file, builder and bot strategy.
#include <memory>

#include "minigames/kit/minigame_registry.h"
#include "minigames/rolled_ice_cream/rolled_ice_cream_builder.h"
#include "minigames/rolled_ice_cream/rolled_ice_cream_content.h"
#include "minigames/rolled_ice_cream/rolled_ice_cream_strategy.h"

namespace ws {

void RegisterRolledIceCream(MinigameRegistry& registry) {
  registry.Add(MakeMinigame<RolledIceCreamContent>(kRolledIceCreamScene, "rolled_ice_cream.json", ReadRolledIceCream,
                                                   BuildRolledIceCream,
                                                   [] { return std::make_unique<RolledIceCreamStrategy>(); }));
}

}  // namespace ws
