// CallTrain: the call-a-train control of the ordinary station interface. While it is enabled
// it answers the ticket manager's events, so only the interface now shown calls a train.
#pragma once

#include "platform/base/event.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Button;
class GameObject;

class CallTrain : public Component {
 public:
  /// The station interface that holds the call button; hidden while a train is called.
  Ref<GameObject> StationCanvas;
  /// The call button (scene wiring only).
  Ref<Button> TicketButton;
  /// Shown by the scene's own wiring when no ticket is left.
  Ref<GameObject> NoEnoughTicketsPopup;

  /// Bound to the call-a-train button: spends a ticket.
  void BuyTicket();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void OnTicketSpent();
  void OnNoTicket();

  Event<>::Subscription success_;
  Event<>::Subscription failure_;
};

}  // namespace ws
