// StationManager: the layout of the station and the traffic on it — where trains are placed,
// stop and vanish, the boarding point, the customers walking the station and which customer
// comes out of a train next. It also locks the shop-management buttons while a train is in.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/base/singleton.h"
#include "platform/objects/object.h"

namespace ws {

class Button;
class GameObject;
class Template;
struct TrainCustomersData;

class StationManager : public Singleton<StationManager> {
 public:
  /// Where the tutorial captain walks to.
  Vector3 CaptainTutPosition;
  /// The point where every train stops.
  Vector3 TrainTutStopPosition;
  /// Where a called train is placed.
  Vector3 TrainStartPosition;
  /// The reference point that paces an arriving train.
  Vector3 TrainStopPosition;
  /// Where a departing train drives to before it is removed.
  Vector3 TrainEndPosition;
  /// The station's own points; entry 0 is the boarding point returning customers walk to.
  std::vector<Vector3> SpawnPosition;
  /// Raised by the waiting train when its time is up: customers without a shop head back.
  bool TrainFinishWaitTime = false;
  /// Customers now walking the station.
  int32_t NumOfCustomersOnScene = 0;
  /// The station interface with the call-a-train button, once the tutorial is done.
  Ref<GameObject> TrainStationCanvas;
  /// The station interface while the tutorial runs.
  Ref<GameObject> StationTutorialCanvas;
  /// The hire-a-shop-keeper button; not interactable while a train is in.
  Ref<Button> EmployeeButton;
  /// Customer templates this station may spawn (each carries a customer with its kind's ID).
  /// Owned by the engine.
  std::vector<Template*> Customers;
  /// IDs of the customers now on the station, one entry per spawned customer.
  std::vector<int32_t> PreviousCustomers;
  /// Raised when a train is called: every shop hides its decoration menu button.
  static inline Event<> OnDisableDecorationButtons;
  /// Raised when the station is reset: every shop shows its decoration menu button again.
  static inline Event<> OnEnableDecorationButtons;

  /// Spawns at most one customer of a kind not already on the station.
  void SpawnCustomers();
  /// Locks the hire button and hides the shops' decoration buttons while a train is in.
  void DisableShopsButtons();
  /// Brings the station back to its state between trains (not while the tutorial runs).
  void ResetStationManager();
  /// Rebuilds the walkable grid so that customers route around the current decorations.
  void AStarScan();

  void Start() override;

 protected:
  void OnAwake() override;

 private:
  /// A copy of the record's train at the start point, unrotated (called by SpawnTrain).
  void PlaceTrain(TrainCustomersData& record);

  Event<>::Subscription _disableShopsButtons;
  Event<TrainCustomersData&>::Subscription _placeTrain;
};

}  // namespace ws
