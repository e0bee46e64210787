#include "minigames/pizza_assembly/hand_tut_pizza_minigame1.h"

#include "platform/rect_transform.h"

namespace ws {

void HandTutPizzaMinigame1::Start() {
  RectTransform* hand = imageRectTransform.get();
  if (!hand) return;
  sequence = DOTweenTo<Vector2>([hand] { return hand->anchoredPosition(); },
                                [hand](Vector2 v) { hand->SetAnchoredPosition(v); }, targetAnchorPosition,
                                animationDuration, hand)
                 .SetLoops(-1);
}

}  // namespace ws
