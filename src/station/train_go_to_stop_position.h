// TrainGoToStopPosition: the first train task — drive in and stop at the platform.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class AudioSource;
class GameObject;

class TrainGoToStopPosition : public Action {
 public:
  /// Pace of the approach, in 1/s: the step is the distance to the reference point times this.
  float Speed = 0;
  /// The train's running effect; shown while it moves, put away near the stop.
  GameObject* TrainVFX = nullptr;
  /// Played once when the train starts to arrive; may be absent.
  AudioSource* SoundOnTrainArrive = nullptr;

  void OnStart() override;
  TaskStatus OnUpdate() override;
};

}  // namespace ws
