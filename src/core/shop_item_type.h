// ShopItemType: what a reward pays, and so which fly-to-counter effect it plays.
#pragma once

namespace ws {

enum class ShopItemType {
  GoldTutorial = 0,  // coins paid straight into the purse (tutorial rewards)
  Gold = 1,          // coins paid into the piggy bank (coin pick-ups)
  Gems = 2,
  Ticket = 3,
};

}  // namespace ws
