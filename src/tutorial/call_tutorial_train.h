// CallTutorialTrain: the call control of the station's tutorial panel. The first call of a
// launch is free; later ones spend a ticket. While the panel is enabled it answers the ticket
// manager's events, so only the panel now shown calls a train.
#pragma once

#include "platform/base/event.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;

class CallTutorialTrain : public Component {
 public:
  /// The panel with the call control; hidden while a train is called.
  Ref<GameObject> StationCanvas;
  /// The hand over the call control, shown for the free call.
  Ref<GameObject> HandImage;
  /// The next call is free (the first of a launch; not saved).
  bool FirstTutorial = true;

  /// Bound to the call control.
  void SpawnTutorialTrain();
  /// Asks for one ticket; the ticket manager's answer calls the train or keeps the panel.
  void BuyTutorialTrain();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void CallTrain();
  void ShowPanel(bool shown);

  Event<>::Subscription _success;
  Event<>::Subscription _failure;
};

}  // namespace ws
