// ListRowLayout: sets the entries of the shopping list side by side, centred in the panel, as
// they are added. Units: canvas units.
#pragma once

#include <cstddef>

#include "platform/objects/component.h"

namespace ws {

class ListRowLayout : public Component {
 public:
  /// From the middle of one entry to the next.
  float spacing = 120;

  void LateUpdate() override;

 private:
  size_t _laidOut = 0;
};

}  // namespace ws
