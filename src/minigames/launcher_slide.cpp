/*
 * Builds one sequence of slide, optional rest and completion callback, in that order.
 */
#include "minigames/launcher_slide.h"

#include <utility>

#include "platform/objects/component.h"
#include "platform/tween/tween_ui.h"
#include "platform/ui/rect_transform.h"

namespace ws {

Sequence LauncherSlide::Play(Component& launcher, RectTransform* panel, Ease ease, float targetY, bool rest,
                             std::function<void()> start) {
  Sequence sequence = DOSequence(&launcher);
  if (panel) {
    sequence.Append(DOAnchorPosY(panel, targetY, kSlideSeconds).SetEase(ease));
  } else {
    // A wait as long as the slide stands in for a missing panel, so `start` still runs after 1 + 1
    // = 2 s.
    sequence.AppendInterval(kSlideSeconds);
  }
  if (rest) sequence.AppendInterval(kRestSeconds);
  if (start) sequence.OnComplete(std::move(start));
  return sequence;
}

}  // namespace ws
