// CameraPanAndZoom: a simpler camera controller a scene may use instead of CameraSystem. The
// view pans at a constant speed against the pointer's motion and zooms with a pinch in
// proportion to how far the pinch has gone. It ignores the camera lock.
#pragma once

#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Transform;
class VirtualCamera;

class CameraPanAndZoom : public Component {
 public:
  float panSpeed = 2;     ///< world units per second
  float zoomSpeed = 1;    ///< lens units per pixel of pinch per second
  float minZoomSize = 2;
  float maxZoomSize = 10;
  /// What the pan moves.
  Ref<Transform> CameraParent;

  void Start() override;
  void Update() override;

 private:
  void PanStep(Vector3 pointer);
  void Mouse();
  void Touches();

  bool _panning = false;
  Vector3 _touchStart;
  Vector3 _previous;
  float _initialZoomDistance = 0;
  Ref<VirtualCamera> _virtualCamera;
};

}  // namespace ws
