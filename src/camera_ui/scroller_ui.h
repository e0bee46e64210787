// ScrollerUI: a tiling picture whose texture rectangle slides by a constant speed, so the
// backdrop of the menu and loading screens drifts endlessly.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class RawImage;

class ScrollerUI : public Component {
 public:
  Ref<RawImage> picture;
  /// Texture coordinates per second.
  float xSpeed = 0;
  float ySpeed = 0;

  void Update() override;
};

}  // namespace ws
