// CaptainTrainGoToTutPosition: the captain's first step — the station's controls are locked while he walks
// to his place on the station.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class TrainConductor;

class CaptainTrainGoToTutPosition : public Action {
 public:
  TrainConductor* Conductor = nullptr;

  void OnStart() override;
  TaskStatus OnUpdate() override;
};

}  // namespace ws
