// Reading data/minigames/fruit_catching.json into the fruit stand's content, strictly: fewer than
// two distinct spawn points (the spawn-point reshuffle could never finish), a negative time, or
// a point the basket cannot get under stops the start with the field and what it should be.
#pragma once

#include "minigames/fruit_catching/fruit_catching_content.h"

namespace ws {

class ContentNode;

FruitCatchingContent ReadFruitCatching(const ContentNode& root);

}  // namespace ws
