// The ice mixer's registration: its scene, content file, builder and bot strategy.
#include <memory>

#include "minigames/ice_mixer/ice_mixer_builder.h"
#include "minigames/ice_mixer/ice_mixer_content.h"
#include "minigames/ice_mixer/ice_mixer_strategy.h"
#include "minigames/kit/minigame_registry.h"

namespace ws {

void RegisterIceMixer(MinigameRegistry& registry) {
  registry.Add(MakeMinigame<IceMixerContent>(kIceMixerScene, "ice_mixer.json", ReadIceMixer, BuildIceMixer,
                                             [] { return std::make_unique<IceMixerStrategy>(); }));
}

}  // namespace ws
