/*
 * Sends the customer to the boarding point, detaches it from its shop and waits for its arrival.
 */
#include "tutorial/customer_tut_return_to_train.h"

#include "customers/customer.h"
#include "customers/customer_steps.h"
#include "platform/path/path_agent.h"
#include "tutorial/tutorial_customer_steps.h"

namespace ws {

void CustomerTutReturnToTrain::OnStart() {
  if (!CustomerAI) return;
  if (PathAgent* agent = CustomerAI->AI) {
    agent->destination = BoardingPoint();
    agent->SearchPath();
  }
  CustomerAI->Shop = nullptr;
}

TaskStatus CustomerTutReturnToTrain::OnUpdate() {
  return CustomerAI && TutorialCustomerArrived(*CustomerAI) ? TaskStatus::Success : TaskStatus::Running;
}

void CustomerTutReturnToTrain::OnEnd() {
  // The status check keeps a task that ended without an arrival from finishing the tutorial.
  if (CustomerAI && status() == TaskStatus::Success) FinishTutorial(*CustomerAI);
}

}  // namespace ws
