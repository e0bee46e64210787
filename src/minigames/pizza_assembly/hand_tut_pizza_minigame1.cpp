#include "minigames/pizza_assembly/hand_tut_pizza_minigame1.h"

#include "platform/rect_transform.h"
#include "platform/tween_ui.h"

namespace ws {

void HandTutPizzaMinigame1::Start() {
  RectTransform* hand = imageRectTransform.get();
  if (!hand) return;
  sequence = DOAnchorPos(hand, targetAnchorPosition, animationDuration).SetLoops(-1);
}

}  // namespace ws
