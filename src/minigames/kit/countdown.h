// The countdown the minigames keep for themselves (the pizza's, the boxes', the pineapple's):
// each frame of play takes the frame's time off and shows what is left.
#pragma once

#include <cstdint>

namespace ws {

class Image;
class Text;

/// One running frame: with time left, takes the frame's (scaled) time off `secondsLeft`, sets
/// the fill of `fill` to the share left of `totalSeconds` and shows the whole seconds left,
/// rounded up, in `text` (either may be null). False, changing nothing, when no time was left
/// at the start of the frame: the minigame is lost.
bool CountDown(float& secondsLeft, int32_t totalSeconds, Image* fill, Text* text);

}  // namespace ws
