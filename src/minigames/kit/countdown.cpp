/*
 * Advances a clock owned by the caller and mirrors it on screen.
 */
#include "minigames/kit/countdown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/objects/engine.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {

bool CountDown(float& secondsLeft, int32_t totalSeconds, Image* fill, Text* text) {
  if (secondsLeft <= 0) return false;
  secondsLeft -= Time::deltaTime();
  if (fill) fill->fillAmount = totalSeconds > 0 ? secondsLeft / static_cast<float>(totalSeconds) : 0;
  // With 0.2 s left this shows 1. The frame that runs out shows 0 and still returns true.
  if (text) text->text = std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f))));
  return true;
}

}  // namespace ws
