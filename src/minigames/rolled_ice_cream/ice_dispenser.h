// IceDispenser: the machine's dispenser, which rises out of the way when play begins.
#pragma once

#include "platform/objects/component.h"

namespace ws {

class IceDispenser : public Component {
 public:
  /// How far it rises, world units.
  float Y = 2.7f;

  static constexpr float kRiseSeconds = 1;

  /// Rises by Y over a second.
  void MoveUp();
};

}  // namespace ws
