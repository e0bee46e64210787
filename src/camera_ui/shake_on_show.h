// ShakeOnShow: shakes the camera when its object is shown, as an animation event would — bound
// to the face of a customer who leaves angry, the moment the piggy bank loses coins.
#pragma once

#include "platform/objects/component.h"

namespace ws {

class ShakeOnShow : public Component {
 public:
  /// World units of shake, and for how long.
  float Intensity = 0.45f;
  float Seconds = 0.45f;

  void OnEnable() override;
};

}  // namespace ws
