/*
 * Makes the wish once in OnStart and lets OnUpdate judge it only by the customer's Shop field. The
 * open-wish count raised here is the one CanChooseShop tests.
 */
#include "customers/choose_shop_action.h"

#include "core/game_manager.h"
#include "core/test_shuffle.h"
#include "customers/customer.h"
#include "customers/customer_steps.h"
#include "platform/base/log.h"
#include "platform/ui/ui_image.h"
#include "shops/shop_state.h"

namespace ws {

void ChooseShopAction::OnStart() {
  GameManager* game = GameManager::Instance;
  if (!game || game->Shops.empty() || !CustomerAI) {
    Log::Error("customers: no shop to wish for");
    return;
  }
  // Every shop is equally likely; other customers' wishes are not looked at.
  TestShuffle::Shuffle(game->Shops);
  // The shuffle reorders the game manager's own list, so a shop's index there is not stable.
  ShopState* shop = game->Shops.front().get();
  if (!shop) return;
  // Counted only once a shop is in hand, so the early returns above leave the count alone.
  game->NumberOfShopsOccupied += 1;
  CustomerAI->Shop = shop;
  if (DesiredShopSprite) DesiredShopSprite->sprite = shop->ShopSprite;
  SetShown(ThisAICanvas, true);
}

TaskStatus ChooseShopAction::OnUpdate() {
  return CustomerAI && CustomerAI->Shop ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace ws
