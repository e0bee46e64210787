/*
 * Awake keeps the authored scale, and Update multiplies that rather than its own last result, so
 * scaling never compounds.
 */
#include "widgets/world_space_ui_scaler.h"

#include "widgets/zoom_scaling.h"

namespace ws {

void WorldSpaceUIScaler::Awake() { initialScale = transform()->localScale(); }

void WorldSpaceUIScaler::Update() {
  FollowMainCameraZoom(*transform(), initialScale, minOrthographicSize, maxOrthographicSize, minScale, maxScale);
}

}  // namespace ws
