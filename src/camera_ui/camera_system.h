// CameraSystem: the station camera's controller and the owner of the camera lock, the one
// flag that every panel, shop and dialogue sets while it holds the player's attention.
#pragma once

#include "platform/singleton.h"

namespace ws {

class CameraSystem : public Singleton<CameraSystem> {
 public:
  /// The camera lock: while false the camera ignores input. The last writer wins.
  bool CameraCanMove = false;

  /// Bound to interface controls.
  void SetCameraCanMove(bool cameraMove) { CameraCanMove = cameraMove; }
};

}  // namespace ws
