/*
 * Spawns the character at the first spawn point of the current train's record, then polls
 * CaptainTutFinished until another script sets it.
 */
#include "tutorial/train_tut_spawn_captain.h"

#include "core/game_manager.h"
#include "platform/base/log.h"
#include "platform/objects/engine.h"
#include "station/train_customers_data.h"
#include "tutorial/tutorial_manager.h"

namespace ws {

void TrainTutSpawnCaptain::OnStart() {
  GameManager* game = GameManager::Instance;
  TrainCustomersData* record = game ? game->CurrentTrainInScene : nullptr;
  if (!Captain || !record || record->SpawnPosition.empty()) {
    Log::Error("tutorial train: nobody to let out (no character, record or spawn point)");
    return;
  }
  Instantiate(*Captain, record->SpawnPosition.front());
}

TaskStatus TrainTutSpawnCaptain::OnUpdate() {
  const TutorialManager* tutorial = TutorialManager::Instance;
  // A missing tutorial counts as finished, since nobody could then set the flag.
  return !tutorial || tutorial->CaptainTutFinished ? TaskStatus::Success : TaskStatus::Running;
}

void TrainTutSpawnCaptain::OnEnd() {
  // Left set, the flag would let the next tutorial train's wait succeed at once.
  if (TutorialManager* tutorial = TutorialManager::Instance) tutorial->CaptainTutFinished = false;
}

}  // namespace ws
