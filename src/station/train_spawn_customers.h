// TrainSpawnCustomers: the second train task — let the train's customers out, one spawn
// attempt per interval, for the record's number of customers.
#pragma once

#include "platform/bt/behavior_tree.h"
#include "platform/time/routine.h"

namespace ws {

class TrainSpawnCustomers : public Action {
 public:
  /// Seconds of pause after each spawn attempt.
  float SpawnInterval = 1;

  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  Routine SpawnRoutine();
  bool _spawnFinish = false;
};

}  // namespace ws
