/*
 * Strolls as InitialPatrolAction does, but reports success when the time is up, because its parent
 * is a sequence, which goes on only after a success.
 */
#include "customers/pat_customer_patrol.h"

#include "customers/customer_steps.h"
#include "customers/pat_customer.h"
#include "platform/objects/engine.h"

namespace ws {

void PatCustomerPatrol::OnStart() { _currentTime = Time; }

TaskStatus PatCustomerPatrol::OnUpdate() {
  _currentTime -= ::ws::Time::deltaTime();
  if (_currentTime < 0) return TaskStatus::Success;
  if (CustomerAI && CustomerAI->AI) WanderStep(*CustomerAI->AI);
  return TaskStatus::Running;
}

}  // namespace ws
