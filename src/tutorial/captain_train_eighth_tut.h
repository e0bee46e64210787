// CaptainTrainEighthTut: the captain walks back to the train and is gone: the next train is the
// tutorial's second, the call panel shows again and the captain's train may leave.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class GameObject;
class TrainConductor;

class CaptainTrainEighthTut : public Action {
 public:
  TrainConductor* Conductor = nullptr;
  /// The captain's picture.
  GameObject* ConductorSprite = nullptr;
  /// Seconds the captain stays after his return.
  static constexpr float kGoneAfter = 0.5f;

  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;
};

}  // namespace ws
