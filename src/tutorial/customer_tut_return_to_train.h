// CustomerTutReturnToTrain: the tutorial's customer walks back to the train after its visit;
// at the train door the tutorial is done.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class Customer;

class CustomerTutReturnToTrain : public Action {
 public:
  Customer* CustomerAI = nullptr;

  void OnStart() override;
  TaskStatus OnUpdate() override;
  /// Finishes the tutorial once the customer has arrived (not when it is removed otherwise).
  void OnEnd() override;
};

}  // namespace ws
