// The fishing pond's registration: its scene, content file, builder and bot strategy.
#include <memory>

#include "minigames/fishing/fishing_builder.h"
#include "minigames/fishing/fishing_content.h"
#include "minigames/fishing/fishing_reader.h"
#include "minigames/fishing/fishing_strategy.h"
#include "minigames/kit/minigame_registry.h"

namespace ws {

void RegisterFishing(MinigameRegistry& registry) {
  registry.Add(MakeMinigame<FishingContent>(kFishingScene, "fishing.json", ReadFishing, BuildFishing,
                                            [] { return std::make_unique<FishingStrategy>(); }));
}

}  // namespace ws
