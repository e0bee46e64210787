// CaptainTrainSecondTut: the captain drops his rewards; the task ends when the last one is
// collected (stage 2).
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class TrainConductor;

class CaptainTrainSecondTut : public Action {
 public:
  TrainConductor* Conductor = nullptr;

  void OnStart() override;
  TaskStatus OnUpdate() override;
};

}  // namespace ws
