// A call without a ticket, on the shipped station: no train, and a popup that says when the
// next ticket comes, counting down while it stays open.
#include "core/ticket_manager.h"
#include "platform/ui/ui_text.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

using OutOfTicketsTest = testing::ShippedStationTest;

TEST_F(OutOfTicketsTest, AFailedCallShowsThePopupWithTheTimeToTheNextTicket) {
  TicketManager::Instance->CurrentTickets = 0;
  StepFrames(1);  // the countdown starts its period below the maximum
  GameObject* popup = At("PopupCanvas/NoEnoughTicketsPopup");
  ASSERT_FALSE(popup->activeSelf());

  Tap(At("MainCanvas/TrainStationCanvas/CallTrain"));
  EXPECT_EQ(engine->Find("Train(Clone)"), nullptr);
  ASSERT_TRUE(popup->activeSelf());
  Text* next = At("PopupCanvas/NoEnoughTicketsPopup/Panel/NextTicket")->GetComponent<Text>();
  EXPECT_EQ(next->text, "Next ticket in " + TicketManager::Instance->CountdownText());
  EXPECT_EQ(next->text.substr(0, 17), "Next ticket in 29");

  StepSeconds(61);
  EXPECT_EQ(next->text.substr(0, 17), "Next ticket in 28") << "the line counts down while open";
  Tap(At("PopupCanvas/NoEnoughTicketsPopup/Panel/Close"));
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(TicketManager::Instance->CurrentTickets, 0);
}

}  // namespace
}  // namespace ws
