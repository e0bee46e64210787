// The fruit stand's registration: its scene, content file, builder and bot strategy.
#include <memory>

#include "minigames/fruit_catching/fruit_catching_builder.h"
#include "minigames/fruit_catching/fruit_catching_content.h"
#include "minigames/fruit_catching/fruit_catching_reader.h"
#include "minigames/fruit_catching/fruit_catching_strategy.h"
#include "minigames/kit/minigame_registry.h"

namespace ws {

void RegisterFruitCatching(MinigameRegistry& registry) {
  registry.Add(MakeMinigame<FruitCatchingContent>(kFruitCatchingScene, "fruit_catching.json", ReadFruitCatching,
                                                  BuildFruitCatching,
                                                  [] { return std::make_unique<FruitCatchingStrategy>(); }));
}

}  // namespace ws
