// The ice tapping's registration: its scene, content file, builder and bot strategy.
#include <memory>

#include "minigames/ice_tapping/ice_tapping_builder.h"
#include "minigames/ice_tapping/ice_tapping_content.h"
#include "minigames/ice_tapping/ice_tapping_strategy.h"
#include "minigames/kit/minigame_registry.h"

namespace ws {

void RegisterIceTapping(MinigameRegistry& registry) {
  registry.Add(MakeMinigame<IceTappingContent>(kIceTappingScene, "ice_tapping.json", ReadIceTapping, BuildIceTapping,
                                               [] { return std::make_unique<IceTappingStrategy>(); }));
}

}  // namespace ws
