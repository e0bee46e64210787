/*
 * Starts an endless tween of the hand's anchored position and keeps its handle so other code can
 * stop it.
 */
#include "minigames/pizza_assembly/hand_tut_pizza_minigame1.h"

#include "platform/tween/tween_ui.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void HandTutPizzaMinigame1::Start() {
  RectTransform* hand = imageRectTransform.get();
  if (!hand) return;
  sequence = DOAnchorPos(hand, targetAnchorPosition, animationDuration).SetLoops(-1);
}

}  // namespace ws
