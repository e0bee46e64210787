// CustomerKind: what the station reads of a customer template before it lets one out — its
// kind. The customer agent (customers/customer.h) is one; the station never needs the rest.
#pragma once

#include <cstdint>

#include "platform/objects/component.h"

namespace ws {

class CustomerKind : public Component {
 public:
  /// The customer kind; one kind walks the station at most once at a time.
  int32_t ID = 0;
};

}  // namespace ws
