/*
 * Opens the out-of-tickets popup when the ticket manager raises its failure event, then refreshes
 * the popup's countdown each frame while it is visible. The subscription is held only while the
 * component is enabled.
 */
#include "core/no_tickets_notice.h"

#include <utility>

#include "core/ticket_manager.h"
#include "platform/objects/game_object.h"
#include "platform/ui/ui_text.h"
#include "tutorial/tutorial_manager.h"

namespace ws {

void NoTicketsNotice::OnEnable() { Subscribe(); }

// The ticket manager may wake after this component in the scene's order.
void NoTicketsNotice::Start() {
  if (!failure_.active()) Subscribe();
}

void NoTicketsNotice::OnDisable() { failure_.Reset(); }

void NoTicketsNotice::Subscribe() {
  if (TicketManager* tickets = TicketManager::Instance)
    failure_ = Event<>::Subscription(tickets->OnPurchaseTicketFailure, [this] { Show(); });
}

void NoTicketsNotice::Show() {
  if (GameObject* popup = Popup.get()) popup->SetActive(true);
  // Refreshed at once, so the popup does not open on an old countdown.
  Refresh();
}

void NoTicketsNotice::Update() {
  if (Popup && Popup->activeInHierarchy()) Refresh();
}

void NoTicketsNotice::Refresh() {
  Text* line = NextTicketText.get();
  const TicketManager* tickets = TicketManager::Instance;
  const TutorialManager* tutorial = TutorialManager::Instance;
  if (!line) return;
  // Needs the tutorial done and a count below the maximum; otherwise the line is hidden.
  const bool regenerating = tickets && tutorial && tutorial->TutorialDone &&
                            tickets->CurrentTickets < tickets->GetMaxTickets();
  line->gameObject()->SetActive(regenerating);
  if (!regenerating) return;
  std::string countdown = tickets->CountdownText();
  // The countdown text has whole seconds, so updates within the same second stop here.
  if (countdown == _countdown) return;
  line->SetKey("tickets.none.next", {countdown});
  _countdown = std::move(countdown);
}

}  // namespace ws
