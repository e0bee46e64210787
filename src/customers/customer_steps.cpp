/*
 * Holds the helpers the customer tasks call for display, strolling and boarding. The return tasks
 * use BoardingPoint as their target and poll ArrivalStep until it is true.
 */
#include "customers/customer_steps.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/test_shuffle.h"
#include "customers/customer.h"
#include "platform/base/log.h"
#include "platform/objects/game_object.h"
#include "platform/path/path_agent.h"
#include "station/station_manager.h"

namespace ws {

namespace {
constexpr float kBoardingDistance = 0.5f;
}  // namespace

void SetShown(GameObject* part, bool shown) {
  if (part) part->SetActive(shown);
}

void WanderStep(PathAgent& agent) {
  // Leaves a path that is still being computed or walked alone, so calling this repeatedly does
  // not change the target midway.
  if (agent.pathPending() || (agent.hasPath() && !agent.reachedEndOfPath())) return;
  GameManager* game = GameManager::Instance;
  if (!game || game->Patrols.empty()) {
    // Static, so the error is logged once for all customers and not on each call.
    static bool reported = false;
    if (!reported) Log::Error("customers: the station has no wander points");
    reported = true;
    return;
  }
  TestShuffle::Shuffle(game->Patrols);
  agent.destination = game->Patrols.front();
  agent.SearchPath();
}

Vector3 BoardingPoint() {
  StationManager* station = StationManager::Instance;
  // Without a station or points, the origin serves as the boarding point.
  if (!station || station->SpawnPosition.empty()) return Vector3{};
  return station->SpawnPosition.front();
}

bool ArrivalStep(Customer& customer) {
  if (Vector3::Distance(customer.transform()->position(), BoardingPoint()) >= kBoardingDistance) return false;
  // A later call still reports arrival but leaves the station's numbers alone.
  if (customer.countedOff()) return true;
  customer.MarkCountedOff();
  if (StationManager* station = StationManager::Instance) {
    station->NumOfCustomersOnScene -= 1;
    auto& ids = station->PreviousCustomers;
    // Erases one entry only, so another customer with the same ID stays listed.
    if (auto it = std::find(ids.begin(), ids.end(), customer.ID); it != ids.end()) ids.erase(it);
  }
  return true;
}

}  // namespace ws
