// TrainWait: the third train task — wait out the record's duration while keeping the station
// topped up, then call every customer without a shop back and wait until the station is empty.
#pragma once

#include "platform/bt/behavior_tree.h"
#include "platform/time/routine.h"

namespace ws {

class TrainWait : public Action {
 public:
  void OnStart() override;
  TaskStatus OnUpdate() override;

  float currentTime() const { return _currentTime; }

 private:
  Routine TopUpRoutine();
  /// Seconds left at the stop.
  float _currentTime = 0;
};

}  // namespace ws
