/*
 * Records the local scale on waking and passes it to the shared zoom rule on every Update.
 */
#include "widgets/collider_space_scaler.h"

#include "widgets/zoom_scaling.h"

namespace ws {

void ColliderSpaceScaler::Awake() { initialScale = transform()->localScale(); }

void ColliderSpaceScaler::Update() {
  FollowMainCameraZoom(*transform(), initialScale, minOrthographicSize, maxOrthographicSize, minScale, maxScale);
}

}  // namespace ws
