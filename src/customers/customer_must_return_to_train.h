// CustomerMustReturnToTrain: holds for a customer without a shop once the train's time is up.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class Customer;

class CustomerMustReturnToTrain : public Conditional {
 public:
  Customer* CustomerAI = nullptr;

  TaskStatus OnUpdate() override;
};

}  // namespace ws
