// CanChooseShop: a customer may wish for a shop only while fewer than two wishes are open.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class CanChooseShop : public Conditional {
 public:
  TaskStatus OnUpdate() override;
};

}  // namespace ws
