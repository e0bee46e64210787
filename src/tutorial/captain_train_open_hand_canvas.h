// CaptainTrainOpenHandCanvas: the captain jumps, and after a wait shows his speech bubble; a tap on it
// locks the camera and lets the first talk begin.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class TrainConductor;

class CaptainTrainOpenHandCanvas : public Action {
 public:
  TrainConductor* Conductor = nullptr;
  /// Seconds between the jump and the bubble.
  float WaitTime = 2;

  CaptainTrainOpenHandCanvas();

  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  int _jumpHash;
  int _idleHash;
};

}  // namespace ws
