/*
 * Stops the customer and shows the thinking dots while a countdown runs, then hides them and
 * brings up the wish bar. OnStart halts the agent and OnEnd releases it, so that the customer can
 * stroll again during the wish that follows.
 */
#include "customers/show_wish_dot_action.h"

#include "customers/customer.h"
#include "customers/customer_steps.h"
#include "platform/media/animator.h"
#include "platform/objects/engine.h"
#include "platform/path/path_agent.h"
#include "platform/ui/canvas.h"

namespace ws {

namespace {
void ShowCanvas(Canvas* canvas, bool shown) {
  if (canvas) SetShown(canvas->gameObject(), shown);
}
}  // namespace

void ShowWishDotAction::OnStart() {
  if (CustomerAI && CustomerAI->AI) CustomerAI->AI->canMove = false;
  if (CustomerAI && CustomerAI->CustomerAnimator) CustomerAI->CustomerAnimator->SetTrigger("ReturnToMove");
  SetShown(Wishbar, false);
  SetShown(ShopImage, false);
  SetShown(DotsImage, true);
  ShowCanvas(ThisCanvas, true);
  _currentTime = WaitTime;
}

TaskStatus ShowWishDotAction::OnUpdate() {
  _currentTime -= Time::deltaTime();
  if (_currentTime > 0) return TaskStatus::Running;
  // The displays change on the tick that succeeds and not in OnEnd, so an end without success
  // leaves them as they are.
  ShowCanvas(ThisCanvas, false);
  SetShown(Wishbar, true);
  SetShown(ShopImage, false);
  SetShown(DotsImage, false);
  return TaskStatus::Success;
}

void ShowWishDotAction::OnEnd() {
  if (CustomerAI && CustomerAI->AI) CustomerAI->AI->canMove = true;
}

}  // namespace ws
