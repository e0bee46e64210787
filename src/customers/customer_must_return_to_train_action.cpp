/*
 * Speeds the customer up, shows the hurry effects and walks it to the boarding point. ArrivalStep
 * ends the task, and OnEnd hides the effects before removing the customer.
 */
#include "customers/customer_must_return_to_train_action.h"

#include "customers/customer.h"
#include "customers/customer_steps.h"
#include "platform/path/path_agent.h"

namespace ws {

namespace {
constexpr float kHurrySpeed = 8;
}  // namespace

void CustomerMustReturnToTrainAction::OnStart() {
  PathAgent* agent = CustomerAI ? CustomerAI->AI : nullptr;
  if (agent) agent->maxSpeed = kHurrySpeed;
  SetShown(SmokeParticle, true);
  SetShown(DropLeftParticle, true);
  SetShown(DropRightParticle, true);
  if (agent) {
    // The destination is set before the search, so the new path leads to the train and not to the
    // previous target.
    agent->destination = BoardingPoint();
    agent->SearchPath();
  }
}

TaskStatus CustomerMustReturnToTrainAction::OnUpdate() {
  return CustomerAI && ArrivalStep(*CustomerAI) ? TaskStatus::Success : TaskStatus::Running;
}

void CustomerMustReturnToTrainAction::OnEnd() {
  SetShown(SmokeParticle, false);
  SetShown(DropLeftParticle, false);
  SetShown(DropRightParticle, false);
  if (CustomerAI) CustomerAI->DestroyWhenArriveOnTrain();
}

}  // namespace ws
