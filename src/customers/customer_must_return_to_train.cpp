/*
 * Combines the station's time-up flag with the customer's Shop, so a customer that still has a
 * shop is not called back yet. A missing station or customer counts as failure.
 */
#include "customers/customer_must_return_to_train.h"

#include "customers/customer.h"
#include "station/station_manager.h"

namespace ws {

TaskStatus CustomerMustReturnToTrain::OnUpdate() {
  StationManager* station = StationManager::Instance;
  const bool timeUp = station && station->TrainFinishWaitTime;
  return timeUp && CustomerAI && !CustomerAI->Shop ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace ws
