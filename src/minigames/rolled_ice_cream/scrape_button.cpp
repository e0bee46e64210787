/*
 * Works in LateUpdate so that the touch area follows wherever the frame's updates left the
 * picture; without both references it does nothing.
 */
#include "minigames/rolled_ice_cream/scrape_button.h"

#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace ws {

void ScrapeButton::LateUpdate() {
  TouchButton* touch = Touch.get();
  Image* picture = Picture.get();
  if (!touch || !picture) return;
  touch->screenRect = picture->rectTransform()->worldRect();
  picture->color = touch->interactable() ? Color::white() : disabledTint;
}

}  // namespace ws
