/*
 * Brings a train in: OnStart starts the sound and the effect, then each OnUpdate applies one step
 * from ApproachTrain until it reports arrival.
 */
#include "station/train_go_to_stop_position.h"

#include "core/game_manager.h"
#include "platform/media/audio_source.h"
#include "platform/objects/engine.h"
#include "station/station_manager.h"
#include "station/train_approach.h"

namespace ws {

void TrainGoToStopPosition::OnStart() {
  GameManager* game = GameManager::Instance;
  if (game && game->SFXOn && SoundOnTrainArrive) SoundOnTrainArrive->Play();
  if (TrainVFX) TrainVFX->SetActive(true);
}

TaskStatus TrainGoToStopPosition::OnUpdate() {
  StationManager* station = StationManager::Instance;
  if (!station) return TaskStatus::Running;
  Transform* train = transform();
  // Every train stops at the same point; the reference point only sets the pace.
  const TrainApproachStep step = ApproachTrain(train->position(), station->TrainTutStopPosition,
                                               station->TrainStopPosition, Speed, Time::deltaTime());
  // Arrival is measured to the stop point, not to the reference. A reference lying on the route
  // well short of the stop would shrink the steps toward zero there and leave the task Running.
  if (step.arrived) return TaskStatus::Success;
  if (step.nearTarget && TrainVFX) TrainVFX->SetActive(false);
  train->SetPosition(step.position);
  return TaskStatus::Running;
}

}  // namespace ws
