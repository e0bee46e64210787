/*
 * Reads the count of open wishes on each update and fails without a game manager. A count of 1
 * still succeeds, while 2 fails.
 */
#include "customers/can_choose_shop.h"

#include "core/game_manager.h"

namespace ws {

namespace {
constexpr int32_t kMaxOpenWishes = 2;
}  // namespace

TaskStatus CanChooseShop::OnUpdate() {
  GameManager* game = GameManager::Instance;
  return game && game->NumberOfShopsOccupied < kMaxOpenWishes ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace ws
