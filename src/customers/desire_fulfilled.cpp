#include "customers/desire_fulfilled.h"

#include "core/game_manager.h"
#include "customers/customer.h"
#include "customers/customer_steps.h"
#include "platform/objects/engine.h"
#include "platform/ui/ui_image.h"
#include "shops/shop_state.h"

namespace ws {

void DesireFulfilled::OnStart() { _currentTime = Time; }

TaskStatus DesireFulfilled::OnUpdate() {
  _currentTime -= ::ws::Time::deltaTime();
  // May read slightly below 0 on the last tick.
  if (FillImage) FillImage->fillAmount = _currentTime / Time;
  if (_currentTime < 0) return TaskStatus::Failure;
  if (!CustomerAI) return TaskStatus::Running;
  if (CustomerAI->CustomerChosen) {
    // Claims the shop: taps on other customers are refused from now on.
    if (GameManager* game = GameManager::Instance) game->CurrentShop = CustomerAI->Shop;
    return TaskStatus::Success;
  }
  if (CustomerAI->AI) WanderStep(*CustomerAI->AI);
  return TaskStatus::Running;
}

}  // namespace ws
