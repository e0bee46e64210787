// WorldSpaceUIScaler: keeps a world-space label or bubble readable as the station camera zooms:
// its scale follows the orthographic size of the game manager's MainVirtualCamera, from
// minScale at minOrthographicSize to maxScale at maxOrthographicSize, times its authored scale.
#pragma once

#include "platform/base/math.h"
#include "platform/objects/component.h"

namespace ws {

class WorldSpaceUIScaler : public Component {
 public:
  float minOrthographicSize = 11;
  float maxOrthographicSize = 20;
  float minScale = 0.5f;
  float maxScale = 4;
  /// The local scale the object was made with.
  Vector3 initialScale{1, 1, 1};

  void Awake() override;
  void Update() override;
};

}  // namespace ws
