/*
 * Walks the customer to the boarding point and finishes through ArrivalStep, which also updates
 * the station's count.
 */
#include "customers/customer_return_to_train_action.h"

#include "customers/customer.h"
#include "customers/customer_steps.h"
#include "platform/path/path_agent.h"
#include "station/station_manager.h"

namespace ws {

void CustomerReturnToTrainAction::OnStart() {
  if (!CustomerAI) return;
  if (CustomerAI->AI) CustomerAI->AI->destination = BoardingPoint();
  // CustomerMustReturnToTrain holds only without a shop, so clearing it lets the hurried return
  // apply to this customer too.
  CustomerAI->Shop = nullptr;
}

TaskStatus CustomerReturnToTrainAction::OnUpdate() {
  return CustomerAI && ArrivalStep(*CustomerAI) ? TaskStatus::Success : TaskStatus::Running;
}

void CustomerReturnToTrainAction::OnEnd() {
  StationManager* station = StationManager::Instance;
  if (CustomerAI && !(station && station->TrainFinishWaitTime)) CustomerAI->DestroyWhenArriveOnTrain();
}

}  // namespace ws
