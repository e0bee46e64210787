// ColliderSpaceScaler: grows a tap area as the station camera zooms out, so a small figure
// stays easy to hit; the same rule as WorldSpaceUIScaler with its own defaults.
#pragma once

#include "platform/base/math.h"
#include "platform/objects/component.h"

namespace ws {

class ColliderSpaceScaler : public Component {
 public:
  float minScale = 0.5f;
  float maxScale = 2;
  float minOrthographicSize = 11;
  float maxOrthographicSize = 20;
  /// The local scale the object was made with.
  Vector3 initialScale{1, 1, 1};

  void Awake() override;
  void Update() override;
};

}  // namespace ws
