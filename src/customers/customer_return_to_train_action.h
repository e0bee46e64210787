// CustomerReturnToTrainAction: the served customer walks back to the train and boards.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class Customer;

class CustomerReturnToTrainAction : public Action {
 public:
  Customer* CustomerAI = nullptr;

  void OnStart() override;
  TaskStatus OnUpdate() override;
  /// Removes the customer, unless the train's time is up: then the hurried return has taken
  /// over and removes it itself.
  void OnEnd() override;
};

}  // namespace ws
