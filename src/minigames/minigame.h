// Minigame: the base of the minigame controllers. A minigame reports its result by showing its
// victory screen (UIVictory) or its lose screen (MinigameLoseUI), not through this flag.
#pragma once

#include "platform/objects/component.h"

namespace ws {

class Minigame : public Component {
 public:
  /// The result a scene's leave control ends the visit with (UnloadShopScene); no minigame
  /// writes it, so leaving is a loss unless the scene says otherwise.
  bool Win = false;
};

}  // namespace ws
