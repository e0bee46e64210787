// What both zoom scalers do each frame: scale an object by the factor the orthographic size of
// the game manager's MainVirtualCamera gives (camera_ui/zoom_scale.h), times its authored scale.
#pragma once

#include "camera_ui/zoom_scale.h"
#include "core/game_manager.h"
#include "platform/media/camera.h"
#include "platform/objects/transform.h"

namespace ws {

inline void FollowMainCameraZoom(Transform& target, Vector3 initialScale, float minSize, float maxSize, float minScale,
                                 float maxScale) {
  const GameManager* game = GameManager::Instance;
  const VirtualCamera* rig = game ? game->MainVirtualCamera.get() : nullptr;
  if (!rig) return;
  target.SetLocalScale(initialScale * ZoomScaleFactor(rig->orthographicSize, minSize, maxSize, minScale, maxScale));
}

}  // namespace ws
