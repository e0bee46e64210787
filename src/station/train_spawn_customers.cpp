/*
 * Spawns from a routine that runs beside the task: OnStart launches it, OnUpdate polls the flag it
 * sets at its end, and OnEnd clears that flag for another run.
 */
#include "station/train_spawn_customers.h"

#include "core/game_manager.h"
#include "station/station_manager.h"
#include "station/train_customers_data.h"

namespace ws {

void TrainSpawnCustomers::OnStart() { tree()->StartRoutine(SpawnRoutine()); }

TaskStatus TrainSpawnCustomers::OnUpdate() { return _spawnFinish ? TaskStatus::Success : TaskStatus::Running; }

void TrainSpawnCustomers::OnEnd() { _spawnFinish = false; }

Routine TrainSpawnCustomers::SpawnRoutine() {
  GameManager* game = GameManager::Instance;
  // Without a game or a current train the count is 0 and nobody is spawned.
  const int count = game && game->CurrentTrainInScene ? game->CurrentTrainInScene->NumCustomers : 0;
  // The phase lasts count × SpawnInterval whether or not anyone comes out.
  for (int i = 0; i < count; ++i) {
    if (StationManager* station = StationManager::Instance) station->SpawnCustomers();
    co_await WaitSeconds(SpawnInterval);
  }
  _spawnFinish = true;
}

}  // namespace ws
