// Reading data/minigames/fishing.json into the fishing scene's content, strictly: a value out of
// its range, or a pond and bar that do not fit the fish's fixed jumps and the target line's
// fixed range, stops the start with the field and what it should be.
#pragma once

#include "minigames/fishing/fishing_content.h"

namespace ws {

class ContentNode;

FishingContent ReadFishing(const ContentNode& root);

}  // namespace ws
