/*
 * Turns a button press into a train by way of the ticket manager. BuyTicket only asks for a ticket
 * to be used; the manager's success event then spawns the train and hides the station canvas,
 * while its failure event shows the canvas.
 */
#include "core/call_train.h"

#include "core/game_manager.h"
#include "core/ticket_manager.h"
#include "platform/objects/game_object.h"

namespace ws {

void CallTrain::OnEnable() { Subscribe(); }

// The ticket manager may wake after this control in the scene's order.
void CallTrain::Start() {
  if (!success_.active()) Subscribe();
}

void CallTrain::OnDisable() {
  success_.Reset();
  failure_.Reset();
}

// Without a manager both subscriptions stay inactive, which is what Start tests before it tries
// again.
void CallTrain::Subscribe() {
  TicketManager* tickets = TicketManager::Instance;
  if (!tickets) return;
  success_ = Event<>::Subscription(tickets->OnPurchaseTicketSuccess, [this] { OnTicketSpent(); });
  failure_ = Event<>::Subscription(tickets->OnPurchaseTicketFailure, [this] { OnNoTicket(); });
}

void CallTrain::BuyTicket() {
  if (TicketManager* tickets = TicketManager::Instance) tickets->UseTicket();
}

void CallTrain::OnTicketSpent() {
  if (GameManager* game = GameManager::Instance) game->SpawnTrain();
  if (GameObject* canvas = StationCanvas.get()) canvas->SetActive(false);
}

void CallTrain::OnNoTicket() {
  if (GameObject* canvas = StationCanvas.get()) canvas->SetActive(true);
}

}  // namespace ws
