/*
 * Opens the petting window, counts it down and closes it again. StartPatCounter is the link to
 * PatCustomer: setting it starts the decay and the win test there, and it is read back on every
 * tick, since a win clears it and so ends the window early.
 */
#include "customers/pat_desire_action.h"

#include "customers/customer_steps.h"
#include "customers/pat_customer.h"
#include "platform/objects/engine.h"
#include "platform/path/path_agent.h"
#include "platform/ui/canvas.h"

namespace ws {

void PatDesireAction::OnStart() {
  SetShown(PatText, true);
  SetShown(PatButton, true);
  if (ThisCanvas) SetShown(ThisCanvas->gameObject(), true);
  SetShown(PatSliderGO, true);
  if (PatCustomerAI) PatCustomerAI->StartPatCounter = true;
  _currentTime = WaitTime;
}

TaskStatus PatDesireAction::OnUpdate() {
  _currentTime -= Time::deltaTime();
  if (_currentTime <= 0 || !PatCustomerAI || !PatCustomerAI->StartPatCounter) return TaskStatus::Success;
  return TaskStatus::Running;
}

void PatDesireAction::OnEnd() {
  if (ThisCanvas) SetShown(ThisCanvas->gameObject(), false);
  SetShown(PatText, false);
  SetShown(PatButton, false);
  SetShown(PatSliderGO, false);
  if (!PatCustomerAI) return;
  // Needed when the time ran out without a win: it stops the decay and the win test.
  PatCustomerAI->StartPatCounter = false;
  // Each pat stopped the customer.
  if (PatCustomerAI->AI) PatCustomerAI->AI->canMove = true;
}

}  // namespace ws
