// PatCustomerReturnToTrain: the patting customer walks back to the train and boards.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class PatCustomer;

class PatCustomerReturnToTrain : public Action {
 public:
  PatCustomer* PatCustomerAI = nullptr;

  void OnStart() override;
  TaskStatus OnUpdate() override;
  /// Removes the customer, unless the train's time is up (the hurried return removes it).
  void OnEnd() override;
};

}  // namespace ws
