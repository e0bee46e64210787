/*
 * Decides who steps out of a train and switches the station between its busy and idle states. Game
 * events place a train and lock the buttons; a departing train's last task calls
 * ResetStationManager to unlock them. In between, SpawnCustomers reads the game's current train
 * record and is held back by two shared members, the head count and the list of IDs already out.
 */
#include "station/station_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/test_shuffle.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/objects/engine.h"
#include "platform/path/path_grid.h"
#include "platform/ui/button.h"
#include "station/customer_kind.h"
#include "station/train_customers_data.h"
#include "tutorial/tutorial_manager.h"

namespace ws {

namespace {
// Without a tutorial in the scene nothing else drives the station, so it runs as after the
// tutorial.
bool TutorialDone() {
  TutorialManager* tutorial = TutorialManager::Instance;
  return !tutorial || tutorial->TutorialDone;
}

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

void StationManager::OnAwake() {
  _disableShopsButtons = {GameManager::OnDisableShopsButtons, [this] { DisableShopsButtons(); }};
  _placeTrain = {GameManager::OnPlaceTrain, [this](TrainCustomersData& record) { PlaceTrain(record); }};
}

void StationManager::Start() {
  if (TutorialDone()) {
    if (GameObject* canvas = TrainStationCanvas.get()) canvas->SetActive(true);
  } else if (GameObject* canvas = StationTutorialCanvas.get()) {
    canvas->SetActive(true);
  }
  // The first scan gives the grid the layout as it stands at start; a later change of layout needs
  // another call.
  AStarScan();
}

void StationManager::SpawnCustomers() {
  GameManager* game = GameManager::Instance;
  TrainCustomersData* record = game ? game->CurrentTrainInScene : nullptr;
  if (!record) return;
  // With a maximum of 3, an attempt at 2 customers goes on and one at 3 stops here, before any
  // random number is drawn.
  if (NumOfCustomersOnScene >= record->MaxCustomersInScene) return;
  // The list itself is reordered, so the first eligible entry below is a random pick. If the
  // shuffled IDs are 3, 1, 2 and 3 is already out, 1 is chosen.
  TestShuffle::Shuffle(Customers);
  // Drawn from the general generator, and drawn even when nobody comes out after all.
  const int spawnIndex = Random::Range(0, static_cast<int>(record->SpawnPosition.size()));
  Template* chosen = nullptr;
  int32_t chosenId = 0;
  for (Template* kind : Customers) {
    // The ID is read from the template's prototype, so no copy has to be made to test a kind. Null
    // entries and templates without a CustomerKind are passed over.
    CustomerKind* prototype = kind ? kind->PrototypeComponent<CustomerKind>() : nullptr;
    if (prototype && !Contains(PreviousCustomers, prototype->ID)) {
      chosen = kind;
      chosenId = prototype->ID;
      break;
    }
  }
  if (!chosen) return;
  if (record->SpawnPosition.empty()) {
    Log::Error("station: the train record has no spawn points; no customer comes out");
    return;
  }
  Instantiate(*chosen, record->SpawnPosition[static_cast<size_t>(spawnIndex)]);
  // ID and count change together and only after the copy is made, so an attempt that ends early
  // leaves both untouched.
  PreviousCustomers.push_back(chosenId);
  NumOfCustomersOnScene += 1;
}

void StationManager::DisableShopsButtons() {
  if (Button* hire = EmployeeButton.get()) hire->interactable = false;
  if (OnDisableDecorationButtons.HasSubscribers()) OnDisableDecorationButtons.Raise();
}

void StationManager::ResetStationManager() {
  if (!TutorialDone()) return;  // the tutorial drives the station itself
  TrainFinishWaitTime = false;
  NumOfCustomersOnScene = 0;
  if (Button* hire = EmployeeButton.get()) hire->interactable = true;
  if (GameObject* canvas = TrainStationCanvas.get()) canvas->SetActive(true);
  if (OnEnableDecorationButtons.HasSubscribers()) OnEnableDecorationButtons.Raise();
}

void StationManager::AStarScan() {
  if (PathGrid* grid = PathGrid::Instance) grid->Scan();
}

void StationManager::PlaceTrain(TrainCustomersData& record) {
  if (!record.TrainTemplate) {
    Log::Error("station: the train record has no train template");
    return;
  }
  Instantiate(*record.TrainTemplate, TrainStartPosition);
}

}  // namespace ws
