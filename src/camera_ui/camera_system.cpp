/*
 * Plays an intro zoom, then lets the player drag and pinch the view. Start tweens the lens size
 * and its completion calls OnBeginCameraMove, which sets CameraCanMove; until then Update ignores
 * input. Afterwards Update applies the pinch, clamps the size and then drags, so Drag works out
 * its limits after the zoom. _touchStart and _dragEnabled link a press to the frames that follow
 * it.
 */
#include "camera_ui/camera_system.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/media/camera.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/tween/tween.h"
#include "platform/ui/screen.h"

namespace ws {

void CameraSystem::Start() {
  VirtualCamera* rig = MainCamera.get();
  if (!rig) return;
  // Both callbacks check MainCamera again, because the rig may disappear while the tween runs.
  DOTweenTo([this] { return MainCamera ? MainCamera->orthographicSize : kIntroSize; },
            [this](float size) {
              if (MainCamera) MainCamera->orthographicSize = size;
            },
            kIntroSize, kIntroSeconds, this)
      .SetEase(ease)
      .OnComplete([this] { OnBeginCameraMove(); });
}

void CameraSystem::OnBeginCameraMove() {
  CameraCanMove = true;
  if (GameObject* canvas = MainCanvas.get()) canvas->SetActive(true);
}

void CameraSystem::Update() {
  if (!CameraCanMove) return;
  VirtualCamera* rig = MainCamera.get();
  if (rig) {
    Pinch();
    rig->orthographicSize = Mathf::Clamp(rig->orthographicSize, kMinSize, kMaxSize);
  }
  if (Input::GetMouseButtonDown(0)) {
    _dragEnabled = true;
    // The grabbed point is kept in world space, so Drag can bring that same point back under the
    // pointer.
    if (Camera* cam = Camera::main()) _touchStart = cam->ScreenToWorldPoint(Input::mousePosition());
  }
  if (Input::GetMouseButton(0) && _dragEnabled) Drag();
}

void CameraSystem::Pinch() {
  if (Input::touchCount() != 2) return;
  // Ends the drag until the next press; otherwise the finger left after a pinch would pull the
  // view toward an old _touchStart.
  _dragEnabled = false;
  const Touch t0 = Input::GetTouch(0);
  const Touch t1 = Input::GetTouch(1);
  // Last frame's positions are rebuilt from the deltas, so no pinch state has to be stored.
  const Vector2 prev0 = t0.position - t0.deltaPosition;
  const Vector2 prev1 = t1.position - t1.deltaPosition;
  const float previous = (prev0 - prev1).magnitude();
  const float current = (t0.position - t1.position).magnitude();
  const float step = (t0.deltaPosition - t1.deltaPosition).magnitude() * ZoomModifierSpeed;
  const float largest = kMaxZoomRate * Time::deltaTime();
  float& size = MainCamera->orthographicSize;
  // Fingers closing from 300 to 260 pixels enlarge the lens size and show more; spreading shrinks
  // it. An unchanged distance does nothing. The change per frame is capped at largest.
  if (previous > current)
    size = Mathf::MoveTowards(size, size + step, largest);
  else if (previous < current)
    size = Mathf::MoveTowards(size, size - step, largest);
}

namespace {
// Below the lower bound gives the lower bound, else above the upper gives the upper: a box
// narrower than the view holds it at the upper bound.
float ClampInto(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
}  // namespace

void CameraSystem::Drag() {
  Camera* cam = Camera::main();
  Transform* parent = CameraParent.get();
  BoxCollider2D* bounds = box.get();
  if (!cam || !parent || !bounds) return;
  const Vector3 w = cam->ScreenToWorldPoint(Input::mousePosition());
  const Vector3 p = parent->position();
  const float h = cam->orthographicSize;
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  const Bounds b = bounds->bounds();
  Vector3 target;
  // The centre stays half a view inside the box. With x from -20 to 20, h = 5 and aspect 2, half
  // the width is 10, so x runs from -10 + kMargin to 10 - kMargin.
  target.x = ClampInto(p.x + (_touchStart.x - w.x), b.min().x + h * aspect + kMargin, b.max().x - h * aspect - kMargin);
  target.y = ClampInto(p.y + (_touchStart.y - w.y), b.min().y + h + kMargin, b.max().y - h - kMargin);
  target.z = p.z;
  // Covers part of the way each frame for a smooth follow; the clamp to 1 keeps a long frame from
  // overshooting the target.
  const float t = Mathf::Clamp01(kFollowRate * Time::deltaTime());
  parent->SetPosition(p + (target - p) * t);
}

}  // namespace ws
