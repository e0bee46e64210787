// CustomerIdleDoneCondition: a placeholder condition of a customer tree; holds at once.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class CustomerIdleDoneCondition : public Conditional {};

}  // namespace ws
