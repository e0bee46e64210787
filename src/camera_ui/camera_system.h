// CameraSystem: the station camera's controller and the owner of the camera lock, the one
// flag that every panel, shop and dialogue sets while it holds the player's attention.
//
// When it starts, the rig's lens zooms from its authored size to 20 over 2 s; only then is the
// lock opened and the station interface shown. While unlocked: one finger drags the view
// (kept 5 units inside `box`), two fingers pinch the zoom (at most 42 units a second), and the
// size stays in [11, 24].
#pragma once

#include "platform/base/math.h"
#include "platform/base/singleton.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"

namespace ws {

class BoxCollider2D;
class GameObject;
class Transform;
class VirtualCamera;

class CameraSystem : public Singleton<CameraSystem> {
 public:
  static constexpr float kIntroSize = 20;
  static constexpr float kIntroSeconds = 2;
  static constexpr float kMinSize = 11;
  static constexpr float kMaxSize = 24;
  /// Largest zoom change per second of a pinch.
  static constexpr float kMaxZoomRate = 42;
  /// World units the view keeps inside the box.
  static constexpr float kMargin = 5;
  /// Rate (per second) at which the view follows a drag.
  static constexpr float kFollowRate = 9;

  /// The camera lock: while false the camera ignores input. The last writer wins.
  bool CameraCanMove = false;
  /// World units of lens size per screen pixel of the two fingers' relative movement.
  float ZoomModifierSpeed = 0.05f;
  /// Its world bounds are the rectangle the view stays inside.
  Ref<BoxCollider2D> box;
  /// The station's rig; its lens size is the zoom.
  Ref<VirtualCamera> MainCamera;
  /// What a drag moves; the rig follows it.
  Ref<Transform> CameraParent;
  /// The station interface, shown when the intro ends.
  Ref<GameObject> MainCanvas;
  Ease ease = Ease::InOutSine;

  /// Bound to interface controls.
  void SetCameraCanMove(bool cameraMove) { CameraCanMove = cameraMove; }
  /// The end of the intro: unlocks and shows the station interface.
  void OnBeginCameraMove();

  void Start() override;
  void Update() override;

  bool dragEnabled() const { return _dragEnabled; }

 private:
  void Pinch();
  void Drag();

  bool _dragEnabled = true;
  Vector3 _touchStart;
};

}  // namespace ws
