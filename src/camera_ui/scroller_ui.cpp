#include "camera_ui/scroller_ui.h"

#include <cmath>

#include "platform/objects/engine.h"
#include "platform/ui/ui_image.h"

namespace ws {

void ScrollerUI::Update() {
  RawImage* image = picture.get();
  if (!image) return;
  Rect& uv = image->uvRect;
  // The texture repeats every whole unit, so keeping the offset within one unit changes nothing
  // on screen and keeps the float precise after hours on the menu.
  uv.x = std::fmod(uv.x + xSpeed * Time::deltaTime(), 1.0f);
  uv.y = std::fmod(uv.y + ySpeed * Time::deltaTime(), 1.0f);
}

}  // namespace ws
