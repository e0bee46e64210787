// PinOverInterface: keeps a world object of a minigame (a particle effect) over an interface
// element, through the scene's camera, each time it is shown; so stars burst over the pizza
// whatever the screen's size.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Camera;
class RectTransform;

class PinOverInterface : public Component {
 public:
  /// The element to stand over.
  Ref<RectTransform> Target;
  /// The scene camera that draws this object.
  Ref<Camera> SceneCamera;

  void OnEnable() override;
};

}  // namespace ws
