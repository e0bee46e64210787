// InitialPatrolAction: the customer strolls between wander points for a while, then reports
// failure, which hands over to the visit.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class Customer;

class InitialPatrolAction : public Action {
 public:
  Customer* CustomerAI = nullptr;
  /// Seconds to stroll.
  float Time = 10;

  void OnStart() override;
  TaskStatus OnUpdate() override;

 private:
  float _currentTime = 0;
};

}  // namespace ws
