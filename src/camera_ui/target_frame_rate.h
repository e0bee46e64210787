// TargetFrameRate: asks the application for 60 frames a second. Only the window paces itself
// by it; headless runs go as fast as they are told.
#pragma once

#include "platform/objects/component.h"

namespace ws {

class TargetFrameRate : public Component {
 public:
  static constexpr int kFramesPerSecond = 60;

  void Awake() override;
};

}  // namespace ws
