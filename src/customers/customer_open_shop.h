// CustomerOpenShop: the customer at the counter opens its shop's minigame, once per run.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class Customer;

class CustomerOpenShop : public Action {
 public:
  Customer* CustomerAI = nullptr;

  TaskStatus OnUpdate() override;
};

}  // namespace ws
