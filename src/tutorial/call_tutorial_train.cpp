/*
 * Calls a train from the tutorial panel, either directly or by way of a ticket. The free call goes
 * straight to CallTrain; a later one only asks for a ticket, and the success or failure event then
 * calls the train or shows the panel.
 */
#include "tutorial/call_tutorial_train.h"

#include "core/game_manager.h"
#include "core/ticket_manager.h"
#include "platform/objects/game_object.h"

namespace ws {

void CallTutorialTrain::OnEnable() {
  Subscribe();
  if (FirstTutorial)
    if (GameObject* hand = HandImage.get()) hand->SetActive(true);
}

// The ticket manager may wake after this panel in the scene's order.
void CallTutorialTrain::Start() {
  // Subscribes only if OnEnable found no ticket manager.
  if (!_success.active()) Subscribe();
}

void CallTutorialTrain::OnDisable() {
  // Dropping both subscriptions keeps a disabled panel from answering ticket events.
  _success.Reset();
  _failure.Reset();
}

void CallTutorialTrain::Subscribe() {
  TicketManager* tickets = TicketManager::Instance;
  if (!tickets) return;
  _success = Event<>::Subscription(tickets->OnPurchaseTicketSuccess, [this] { CallTrain(); });
  _failure = Event<>::Subscription(tickets->OnPurchaseTicketFailure, [this] { ShowPanel(true); });
}

void CallTutorialTrain::SpawnTutorialTrain() {
  if (!FirstTutorial) {
    BuyTutorialTrain();
    return;
  }
  CallTrain();
  FirstTutorial = false;
}

void CallTutorialTrain::BuyTutorialTrain() {
  if (TicketManager* tickets = TicketManager::Instance) tickets->UseTicket();
}

void CallTutorialTrain::CallTrain() {
  if (GameManager* game = GameManager::Instance) game->SpawnTrain();
  ShowPanel(false);
}

void CallTutorialTrain::ShowPanel(bool shown) {
  if (GameObject* panel = StationCanvas.get()) panel->SetActive(shown);
}

}  // namespace ws
