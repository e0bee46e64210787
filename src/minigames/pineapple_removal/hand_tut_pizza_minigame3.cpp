/*
 * Runs the hand's move and fade as one looping sequence and hides the object at its end.
 */
#include "minigames/pineapple_removal/hand_tut_pizza_minigame3.h"

#include "platform/objects/game_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_ui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace ws {

void HandTutPizzaMinigame3::Start() {
  Sequence sequence = DOSequence(this);
  if (RectTransform* hand = imageRectTransform.get()) sequence.Append(DOAnchorPos(hand, targetAnchorPosition, animationDuration));
  // Joined, the fade runs beside the move, so a pass lasts animationDuration and both passes 2 × 1
  // = 2 s by default.
  if (Image* picture = image.get()) sequence.Join(DOFade(picture, targetAlpha, animationDuration));
  sequence.SetLoops(kPasses);
  sequence.OnComplete([this] { gameObject()->SetActive(false); });
}

}  // namespace ws
