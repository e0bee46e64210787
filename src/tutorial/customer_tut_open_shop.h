// CustomerTutOpenShop: the tutorial's customer has reached its shop, which opens the one
// minigame the tutorial teaches instead of one at random.
#pragma once

#include <string>

#include "platform/bt/behavior_tree.h"

namespace ws {

class Customer;

class CustomerTutOpenShop : public Action {
 public:
  Customer* CustomerAI = nullptr;
  /// The minigame scene to open.
  std::string SceneName;

  TaskStatus OnUpdate() override;
};

}  // namespace ws
