// The game's state as a recording checks it every 60 frames: six hashes, one per part, so
// that a replay that goes astray can say where.
#pragma once

#include <string>
#include <vector>

#include "platform/replay/recording.h"

namespace ws {
class Engine;
}

namespace ws::app {

/// The purse (coins, gems, tickets and the next ticket's time), the piggy bank, the shops
/// (levels, earnings, the shop in use), the customers (positions and states), the train (its
/// level, record and position), the loaded scenes (names, object counts and how many are
/// shown, the view, and where the objects of every scene but the station are); the random
/// generator's state goes with the customers.
StateParts HashGameState(Engine& engine);
/// The parts' names, in the order of StateParts, for a replay's message.
const std::vector<std::string>& StatePartNames();

}  // namespace ws::app
