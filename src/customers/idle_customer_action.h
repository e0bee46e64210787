// IdleCustomerAction: a placeholder step of a customer tree; succeeds at once.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class IdleCustomerAction : public Action {};

}  // namespace ws
