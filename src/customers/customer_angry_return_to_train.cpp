/*
 * Sends an unserved customer back to the train: OnStart settles the cost and gives up the wish,
 * OnUpdate waits for ArrivalStep, and OnEnd hides the face and may remove the customer.
 */
#include "customers/customer_angry_return_to_train.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/salvadanaio.h"
#include "customers/customer.h"
#include "customers/customer_steps.h"
#include "platform/path/path_agent.h"
#include "shops/shop_state.h"
#include "station/station_manager.h"

namespace ws {

// Earnings of 25 give 12.5 and so cost 12; earnings of 1 cost nothing.
int32_t AngryPenalty(int32_t shopEarnings) {
  return static_cast<int32_t>(std::floor(static_cast<double>(shopEarnings) * 0.5));
}

void CustomerAngryReturnToTrain::OnStart() {
  SetShown(WishCanvas, false);
  SetShown(AngryImage, true);
  if (!CustomerAI) return;
  // The penalty reads the shop's earnings, so it must come before Shop is cleared below.
  if (Salvadanaio* bank = Salvadanaio::Instance; bank && CustomerAI->Shop)
    bank->RimuoviGuadagno(AngryPenalty(CustomerAI->Shop->ShopEarnings));
  // The walk back keeps the speed the customer had: it is not hurried.
  if (CustomerAI->AI) CustomerAI->AI->destination = BoardingPoint();
  CustomerAI->Shop = nullptr;
  // Gives the place back, so CanChooseShop can let another customer wish.
  if (GameManager* game = GameManager::Instance) game->NumberOfShopsOccupied -= 1;
}

TaskStatus CustomerAngryReturnToTrain::OnUpdate() {
  return CustomerAI && ArrivalStep(*CustomerAI) ? TaskStatus::Success : TaskStatus::Running;
}

void CustomerAngryReturnToTrain::OnEnd() {
  SetShown(AngryImage, false);
  StationManager* station = StationManager::Instance;
  if (CustomerAI && !(station && station->TrainFinishWaitTime)) CustomerAI->DestroyWhenArriveOnTrain();
}

}  // namespace ws
