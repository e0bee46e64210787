/*
 * Counts the stroll down by frame time and takes one wander step per tick until the time falls
 * below zero.
 */
#include "customers/initial_patrol_action.h"

#include "customers/customer.h"
#include "customers/customer_steps.h"
#include "platform/objects/engine.h"

namespace ws {

void InitialPatrolAction::OnStart() { _currentTime = Time; }

TaskStatus InitialPatrolAction::OnUpdate() {
  // The full name is needed because the member Time hides the class.
  _currentTime -= ::ws::Time::deltaTime();
  if (_currentTime < 0) return TaskStatus::Failure;  // the stroll is over: the visit follows
  if (CustomerAI && CustomerAI->AI) WanderStep(*CustomerAI->AI);
  return TaskStatus::Running;
}

}  // namespace ws
