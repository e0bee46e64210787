// PatCustomerPatrol: a patting customer strolls for a while, then succeeds.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class PatCustomer;

class PatCustomerPatrol : public Action {
 public:
  PatCustomer* CustomerAI = nullptr;
  /// Seconds to stroll.
  float Time = 10;

  void OnStart() override;
  TaskStatus OnUpdate() override;

 private:
  float _currentTime = 0;
};

}  // namespace ws
