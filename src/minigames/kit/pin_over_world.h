// PinOverWorld: keeps an interface element of a minigame (the boxes' arrow) over a point of the
// scene's world, through the scene's camera, whatever the screen's size.
#pragma once

#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Camera;

class PinOverWorld : public Component {
 public:
  /// The world point the element's pivot stands on (world units).
  Vector3 Target;
  /// The scene camera that sees the point.
  Ref<Camera> SceneCamera;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Place();
};

}  // namespace ws
