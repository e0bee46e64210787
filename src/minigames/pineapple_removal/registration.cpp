// The pineapple removal's registration: its scene, content file, builder and bot strategy.
#include <memory>

#include "minigames/kit/minigame_registry.h"
#include "minigames/pineapple_removal/pineapple_removal_builder.h"
#include "minigames/pineapple_removal/pineapple_removal_content.h"
#include "minigames/pineapple_removal/pineapple_removal_strategy.h"

namespace ws {

void RegisterPineappleRemoval(MinigameRegistry& registry) {
  registry.Add(MakeMinigame<PineappleRemovalContent>(kPineappleRemovalScene, "pineapple_removal.json", ReadPineappleRemoval,
                                                     BuildPineappleRemoval,
                                                     [] { return std::make_unique<PineappleRemovalStrategy>(); }));
}

}  // namespace ws
