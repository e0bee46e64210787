// ScreenPointFollower: keeps a world object under an element of a screen-space canvas as the
// camera moves and zooms, so that world things (particles, force fields, colliders) can meet
// the interface: the counters the rewards fly to. With FitSize its scale is half the element's
// height in world units, so a collider of radius 1 covers the element.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class RectTransform;

class ScreenPointFollower : public Component {
 public:
  /// The element to stay under.
  Ref<RectTransform> Target;
  bool FitSize = false;

  /// Moves under the element now (the frame does it after Update).
  void Follow();

  void Start() override { Follow(); }
  void LateUpdate() override { Follow(); }
};

}  // namespace ws
