// ShelfSpot: a spot of the pizza shelf that holds its piece in its middle, like a layout group,
// so a piece released off the pizza comes back to the spot it was taken from.
#pragma once

#include "platform/objects/component.h"

namespace ws {

class ShelfSpot : public Component {
 public:
  void LateUpdate() override;
};

}  // namespace ws
