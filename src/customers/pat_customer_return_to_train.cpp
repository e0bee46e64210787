/*
 * Walks the patting customer to the boarding point: OnStart sets the destination, OnUpdate repeats
 * ArrivalStep until it reports arrival, and OnEnd removes the customer.
 */
#include "customers/pat_customer_return_to_train.h"

#include "customers/customer_steps.h"
#include "customers/pat_customer.h"
#include "platform/path/path_agent.h"
#include "station/station_manager.h"

namespace ws {

void PatCustomerReturnToTrain::OnStart() {
  if (PatCustomerAI && PatCustomerAI->AI) PatCustomerAI->AI->destination = BoardingPoint();
}

TaskStatus PatCustomerReturnToTrain::OnUpdate() {
  return PatCustomerAI && ArrivalStep(*PatCustomerAI) ? TaskStatus::Success : TaskStatus::Running;
}

void PatCustomerReturnToTrain::OnEnd() {
  StationManager* station = StationManager::Instance;
  // Without a station the train's time counts as not up, so the customer is still removed.
  if (PatCustomerAI && !(station && station->TrainFinishWaitTime)) PatCustomerAI->DestroyWhenArriveOnTrain();
}

}  // namespace ws
