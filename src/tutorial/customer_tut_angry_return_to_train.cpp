/*
 * Swaps the wish for the angry face, charges the penalty and sends the customer to the boarding
 * point. OnEnd hides the face however the task ends, but finishes the tutorial only after success.
 */
#include "tutorial/customer_tut_angry_return_to_train.h"

#include "core/game_manager.h"
#include "core/salvadanaio.h"
#include "customers/customer.h"
#include "customers/customer_angry_return_to_train.h"
#include "customers/customer_steps.h"
#include "platform/path/path_agent.h"
#include "shops/shop_state.h"
#include "tutorial/tutorial_customer_steps.h"

namespace ws {

void CustomerTutAngryReturnToTrain::OnStart() {
  SetShown(WishCanvas, false);
  SetShown(AngryImage, true);
  if (!CustomerAI) return;
  // The penalty is worked out from the shop's earnings, so it has to come before the customer's
  // Shop is cleared below.
  if (Salvadanaio* bank = Salvadanaio::Instance; bank && CustomerAI->Shop)
    bank->RimuoviGuadagno(AngryPenalty(CustomerAI->Shop->ShopEarnings));
  if (PathAgent* agent = CustomerAI->AI) agent->destination = BoardingPoint();
  CustomerAI->Shop = nullptr;
  if (GameManager* game = GameManager::Instance) game->NumberOfShopsOccupied -= 1;
}

TaskStatus CustomerTutAngryReturnToTrain::OnUpdate() {
  return CustomerAI && TutorialCustomerArrived(*CustomerAI) ? TaskStatus::Success : TaskStatus::Running;
}

void CustomerTutAngryReturnToTrain::OnEnd() {
  SetShown(AngryImage, false);
  if (CustomerAI && status() == TaskStatus::Success) FinishTutorial(*CustomerAI);
}

}  // namespace ws
