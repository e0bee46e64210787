// The slide every minigame launcher but the pizza's plays when its scene comes up: the panel's
// anchored y moves to its target over 1 s (no snapping), rests 1 s, then the minigame's start
// action runs, so the minigame starts 2 s after its scene came up. The claw machine's slide has
// no rest and no start action.
#pragma once

#include <functional>

#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace ws {

class Component;
class RectTransform;

struct LauncherSlide {
  static constexpr float kSlideSeconds = 1;
  static constexpr float kRestSeconds = 1;

  /// Plays the slide of `panel` (none when null) as a sequence owned by `launcher`; `start`
  /// runs when it completes. Without `rest` the sequence ends with the slide.
  static Sequence Play(Component& launcher, RectTransform* panel, Ease ease, float targetY, bool rest,
                       std::function<void()> start);
};

}  // namespace ws
