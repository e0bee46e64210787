/*
 * Turns pointer input into camera motion each frame. Update picks the mouse when one is present
 * and touches otherwise; both feed PanStep, which moves CameraParent, while a two-finger pinch
 * changes the virtual camera's lens size. _previous must be set at the start of a gesture, since
 * PanStep measures from it.
 */
#include "camera_ui/camera_pan_and_zoom.h"

#include "platform/input/input.h"
#include "platform/media/camera.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"

namespace ws {

void CameraPanAndZoom::Start() { _virtualCamera = GetComponent<VirtualCamera>(); }

void CameraPanAndZoom::Update() {
  if (Input::mousePresent())
    Mouse();
  else
    Touches();
}

void CameraPanAndZoom::PanStep(Vector3 pointer) {
  const Vector3 delta{pointer.x - _previous.x, pointer.y - _previous.y, 0};
  const float length = delta.magnitude();
  // Only the direction of the motion counts: at panSpeed 2 and a frame of 0.02 s, a 3 pixel and a
  // 300 pixel move both shift the view 0.04 units. A near-zero length gives no direction, which
  // avoids dividing by zero.
  const Vector3 direction = length > 0.00001f ? -delta / length : Vector3{};
  if (Transform* parent = CameraParent.get()) parent->Translate(direction * panSpeed * Time::deltaTime());
  _previous = pointer;
}

void CameraPanAndZoom::Mouse() {
  const Vector3 pointer = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    _touchStart = pointer;
    _previous = pointer;
    _panning = true;
    // _previous was just set to the pointer, so this first step moves nothing.
    PanStep(pointer);
  } else if (Input::GetMouseButtonUp(0)) {
    _panning = false;
  } else if (_panning) {
    PanStep(pointer);
  }
}

void CameraPanAndZoom::Touches() {
  const int count = Input::touchCount();
  if (count == 1) {
    const Touch t = Input::GetTouch(0);
    const Vector3 p{t.position.x, t.position.y, 0};
    switch (t.phase) {
      case TouchPhase::Began:
        _touchStart = p;
        _previous = p;
        _panning = true;
        break;
      case TouchPhase::Moved: PanStep(p); break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: _panning = false; break;
      case TouchPhase::Stationary: break;
    }
  } else if (count == 2) {
    const Touch a = Input::GetTouch(0);
    const Touch b = Input::GetTouch(1);
    const float distance = (a.position - b.position).magnitude();
    // Either finger landing restarts the pinch, so the distance is measured from that moment.
    if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) {
      _initialZoomDistance = distance;
    } else if (a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved) {
      if (VirtualCamera* rig = _virtualCamera.get()) {
        // The distance is compared with the start of the pinch, not the last frame. From 200 to
        // 150 pixels at zoomSpeed 1 and 0.02 s, the size grows by 1, and it does so again on each
        // frame with a moving finger.
        rig->orthographicSize = Mathf::Clamp(
            rig->orthographicSize + (_initialZoomDistance - distance) * zoomSpeed * Time::deltaTime(), minZoomSize,
            maxZoomSize);
      }
    }
  }
}

}  // namespace ws
