/*
 * Starts an endless bob on the hand's picture, and hides the picture's object once the control it
 * points at is used.
 */
#include "tutorial/hand_tut.h"

#include "platform/objects/game_object.h"
#include "platform/tween/tween_ui.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void HandTut::Start() {
  if (RectTransform* hand = HandImage.get()) DOAnchorPosY(hand, kBobToY, kBobSeconds).SetLoops(-1);
}

void HandTut::OnTutFinished() {
  if (RectTransform* hand = HandImage.get()) hand->gameObject()->SetActive(false);
}

}  // namespace ws
