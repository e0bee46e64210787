/*
 * Drives a train out of the station as a behaviour-tree task. OnStart counts the departure and
 * chooses between the advertisement and the plain summary, OnUpdate moves the train one step per
 * tick, and OnEnd resets the station and destroys the train.
 */
#include "station/train_go_to_end_position.h"

#include "core/game_manager.h"
#include "core/salvadanaio.h"
#include "platform/media/audio_source.h"
#include "platform/objects/engine.h"
#include "station/station_manager.h"
#include "station/train_approach.h"

namespace ws {

namespace {
// Every fourth departing train is followed by an interstitial.
constexpr int32_t kTrainsPerInterstitial = 4;
}  // namespace

void TrainGoToEndPosition::OnStart() {
  GameManager* game = GameManager::Instance;
  if (game) game->TotalTrainCompletedAd += 1;  // tutorial trains count too
  if (TrainVFX) TrainVFX->SetActive(true);
  if (game && game->SFXOn && SoundOnTrainReturn) SoundOnTrainReturn->Play();
  // A count of 3 before this departure is now 4 and takes this branch, for a tutorial train as
  // well.
  if (game && game->TotalTrainCompletedAd >= kTrainsPerInterstitial) {
    _showInterstitialAd = true;
    game->ShowAd();  // resets the cadence and starts the summary itself
  } else if (!TutorialTrain) {
    if (Salvadanaio* bank = Salvadanaio::Instance) bank->MostraGuadagnoFinal();
  }
}

TaskStatus TrainGoToEndPosition::OnUpdate() {
  StationManager* station = StationManager::Instance;
  if (!station) return TaskStatus::Running;
  Transform* train = transform();
  // The end point is target and reference at once, so the steps keep shrinking on the way; the
  // arrival radius is what ends the drive.
  const TrainApproachStep step = ApproachTrain(train->position(), station->TrainEndPosition,
                                               station->TrainEndPosition, Speed, Time::deltaTime());
  if (step.arrived) return TaskStatus::Success;
  if (step.nearTarget && TrainVFX) TrainVFX->SetActive(false);
  train->SetPosition(step.position);
  return TaskStatus::Running;
}

void TrainGoToEndPosition::OnEnd() {
  if (StationManager* station = StationManager::Instance) station->ResetStationManager();
  Destroy(gameObject());
}

}  // namespace ws
