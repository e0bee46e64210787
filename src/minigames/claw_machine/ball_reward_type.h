// BallRewardType: what a prize ball of the claw machine pays.
#pragma once

namespace ws {

enum class BallRewardType { Coins = 0, Gems = 1, Tickets = 2 };

}  // namespace ws
