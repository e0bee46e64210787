// The minigames the game ships: every folder of src/minigames registered through its
// Register<Folder> function, in folder order. The build writes the list (CMakeLists.txt), from
// shipped_minigames.cpp.in; it links into the layers above the minigames (scenes, autoplay).
#pragma once

#include "minigames/kit/minigame_registry.h"

namespace ws {

/// Filled on first use.
const MinigameRegistry& ShippedMinigames();

}  // namespace ws
