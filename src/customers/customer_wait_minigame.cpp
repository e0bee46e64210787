/*
 * Holds a customer at the shop until CustomerCanGO is set, then lets its path agent move again
 * and, on ending, hides the wish canvas and gives back one occupied shop.
 */
#include "customers/customer_wait_minigame.h"

#include "core/game_manager.h"
#include "customers/customer.h"
#include "customers/customer_steps.h"
#include "platform/path/path_agent.h"

namespace ws {

namespace {
constexpr float kWalkSpeed = 4;
}  // namespace

TaskStatus CustomerWaitMinigame::OnUpdate() {
  if (!CustomerAI || !CustomerAI->CustomerCanGO) return TaskStatus::Running;
  // Cleared so that a later DesireFulfilled does not succeed on the old pick.
  CustomerAI->CustomerChosen = false;
  if (PathAgent* agent = CustomerAI->AI) {
    agent->maxSpeed = kWalkSpeed;
    agent->canMove = true;
  }
  return TaskStatus::Success;
}

void CustomerWaitMinigame::OnEnd() {
  SetShown(ThisAICanvas, false);
  // Uses up the release, so the next wait does not pass at once.
  if (CustomerAI) CustomerAI->CustomerCanGO = false;
  if (GameManager* game = GameManager::Instance) game->NumberOfShopsOccupied -= 1;
}

}  // namespace ws
