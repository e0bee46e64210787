/*
 * Builds the train's tree as one Sequence whose tasks are added in the order they are to run, and
 * copies the settings into their fields. The two driving tasks share the running effect, while
 * each gets its own speed and sound.
 */
#include "station/train_tree.h"

#include "platform/bt/behavior_tree.h"
#include "platform/bt/bt_composites.h"
#include "station/train_go_to_end_position.h"
#include "station/train_go_to_stop_position.h"
#include "station/train_spawn_customers.h"
#include "station/train_wait.h"

namespace ws {

BehaviorTree* BuildTrainTree(GameObject& train, const TrainTreeSettings& settings, TrainWait** wait) {
  auto* tree = train.AddComponent<BehaviorTree>();
  auto* run = tree->SetRoot<Sequence>();

  auto* arrive = run->Add<TrainGoToStopPosition>();
  arrive->Speed = settings.arrivalSpeed;
  arrive->TrainVFX = settings.trainVFX;
  arrive->SoundOnTrainArrive = settings.arriveSound;

  run->Add<TrainSpawnCustomers>()->SpawnInterval = settings.spawnInterval;
  TrainWait* waiting = run->Add<TrainWait>();
  // Callers that need no clock leave wait null, the default.
  if (wait) *wait = waiting;

  auto* depart = run->Add<TrainGoToEndPosition>();
  depart->Speed = settings.departureSpeed;
  depart->TrainVFX = settings.trainVFX;
  depart->SoundOnTrainReturn = settings.returnSound;
  depart->TutorialTrain = settings.tutorialTrain;
  return tree;
}

}  // namespace ws
