/*
 * Walks one leg of a stroll: OnStart hides the wish canvas and the hurry effects, and OnUpdate
 * gives an agent without a path a destination and watches the walk.
 */
#include "customers/patrol_action.h"

#include "core/game_manager.h"
#include "core/test_shuffle.h"
#include "customers/customer.h"
#include "customers/customer_steps.h"
#include "platform/path/path_agent.h"

namespace ws {

void PatrolAction::OnStart() {
  SetShown(ThisAICanvas, false);
  SetShown(SmokeParticle, false);
  SetShown(DropLeftParticle, false);
  SetShown(DropRightParticle, false);
}

TaskStatus PatrolAction::OnUpdate() {
  PathAgent* agent = CustomerAI ? CustomerAI->AI : nullptr;
  if (!agent) return TaskStatus::Success;
  if (!agent->hasPath()) {
    GameManager* game = GameManager::Instance;
    if (game && !game->Patrols.empty()) {
      // Reorders the game manager's own list, so its order means nothing afterwards; the front
      // entry is the random pick.
      TestShuffle::Shuffle(game->Patrols);
      // No immediate request: the agent takes it up at its next path update.
      agent->destination = game->Patrols.front();
    }
  }
  if (agent->pathPending()) return TaskStatus::Running;
  // An agent that has no path and none pending also succeeds, as when there are no wander points.
  if (agent->hasPath() && !agent->reachedEndOfPath()) return TaskStatus::Running;
  return TaskStatus::Success;
}

}  // namespace ws
