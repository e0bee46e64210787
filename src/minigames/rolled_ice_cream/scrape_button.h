// ScrapeButton: lays the scrape control (an on-screen touch button of the input package) over
// its picture on the screen, every frame, and greys the picture while the button is not
// interactable (during a scrape).
#pragma once

#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Image;
class TouchButton;

class ScrapeButton : public Component {
 public:
  Ref<TouchButton> Touch;
  /// The picture the player sees and presses.
  Ref<Image> Picture;
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.8f};

  void LateUpdate() override;
};

}  // namespace ws
