/*
 * Sends the picked customer to its shop's counter at hurry speed and registers it with the shop.
 * OnStart sets speed, effects and destination, OnUpdate polls the agent for arrival, and OnEnd
 * stops the agent and hides the effects. CustomerWaitMinigame later lets the agent move again.
 */
#include "customers/go_to_shop_action.h"

#include "customers/customer.h"
#include "customers/customer_steps.h"
#include "platform/media/animator.h"
#include "platform/path/path_agent.h"
#include "shops/shop_state.h"

namespace ws {

namespace {
constexpr float kHurrySpeed = 8;
}  // namespace

GoToShopAction::GoToShopAction() : _idleHash(Animator::StringToHash("ReturnIdle")) {}

void GoToShopAction::OnStart() {
  if (!CustomerAI) return;
  PathAgent* agent = CustomerAI->AI;
  if (agent) agent->maxSpeed = kHurrySpeed;
  SetShown(SmokeParticle, true);
  SetShown(DropLeftParticle, true);
  SetShown(DropRightParticle, true);
  if (ShopState* shop = CustomerAI->Shop) {
    // No immediate request: the agent takes the counter up at its next path update.
    if (agent) agent->destination = shop->TakeOrderPosition;
    shop->ShopCustomer = CustomerAI;
  }
}

TaskStatus GoToShopAction::OnUpdate() {
  PathAgent* agent = CustomerAI ? CustomerAI->AI : nullptr;
  // Without a customer or an agent this stays Running, so the steps behind it in the sequence are
  // not reached.
  return agent && agent->reachedDestination() ? TaskStatus::Success : TaskStatus::Running;
}

void GoToShopAction::OnEnd() {
  if (CustomerAI && CustomerAI->AI) CustomerAI->AI->canMove = false;
  if (CustomerAI && CustomerAI->CustomerAnimator) CustomerAI->CustomerAnimator->SetTrigger(_idleHash);
  SetShown(SmokeParticle, false);
  SetShown(DropLeftParticle, false);
  SetShown(DropRightParticle, false);
}

}  // namespace ws
