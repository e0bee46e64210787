/*
 * Counts down the train's stay while a routine beside it tops up the customers. Both work on
 * _currentTime: OnUpdate lowers it, and the routine ends once three seconds or less are left.
 */
#include "station/train_wait.h"

#include "core/game_manager.h"
#include "platform/objects/engine.h"
#include "station/station_manager.h"
#include "station/train_customers_data.h"

namespace ws {

namespace {
// New customers stop coming this long before the time is up.
constexpr float kLastSpawnTime = 3;

TrainCustomersData* CurrentRecord() {
  GameManager* game = GameManager::Instance;
  return game ? game->CurrentTrainInScene : nullptr;
}
}  // namespace

void TrainWait::OnStart() {
  TrainCustomersData* record = CurrentRecord();
  // Set before the routine starts, since its loop tests this value at once; without a record it is
  // 0 and nobody is spawned.
  _currentTime = record ? record->TrainDuration : 0;
  tree()->StartRoutine(TopUpRoutine());
}

TaskStatus TrainWait::OnUpdate() {
  _currentTime -= Time::deltaTime();
  StationManager* station = StationManager::Instance;
  if (!station) return TaskStatus::Running;
  if (_currentTime < 0) station->TrainFinishWaitTime = true;
  // Time alone is not enough: customers still on the scene hold the train.
  if (_currentTime < 0 && station->NumOfCustomersOnScene <= 0) return TaskStatus::Success;
  return TaskStatus::Running;
}

Routine TrainWait::TopUpRoutine() {
  while (_currentTime > kLastSpawnTime) {
    StationManager* station = StationManager::Instance;
    TrainCustomersData* record = CurrentRecord();
    if (station && record && station->NumOfCustomersOnScene < record->MaxCustomersInScene) station->SpawnCustomers();
    co_await NextFrame{};
  }
}

}  // namespace ws
