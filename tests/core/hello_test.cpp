// Hello, core: the managers of one station and the coins of a train, without the train itself.
// Each manager is a component reached through its static Instance. The call-a-train control
// spends a ticket; the ticket's success event makes the game manager call the train of the
// current level, which it hands on through GameManager::OnPlaceTrain (the station, a layer up,
// listens there). The coins a train brings pay into the piggy bank, and the summary's collect
// moves them into the purse.
#include "core/call_train.h"
#include "core_fixture.h"
#include "station/train_customers_data.h"

namespace ws {
namespace {

using HelloCore = testing::CoreTest;

TEST_F(HelloCore, ATicketCallsTheTrainOfTheLevelAndItsCoinsEndInThePurse) {
  TrainCustomersData level1;
  CallTrain* call = nullptr;
  testing::Station s = LoadStation([&](Engine& e, testing::Station& st) {
    st.tickets->CurrentTickets = 1;
    st.game->TrainLevel = 1;
    st.game->TrainLevel0 = &level1;
    call = e.CreateObject("CallTrain")->AddComponent<CallTrain>();
  });
  std::vector<TrainCustomersData*> placed;
  Event<TrainCustomersData&>::Subscription station(GameManager::OnPlaceTrain,
                                                   [&](TrainCustomersData& r) { placed.push_back(&r); });
  StepFrames(1);

  call->BuyTicket();
  EXPECT_EQ(s.tickets->CurrentTickets, 0);
  EXPECT_EQ(s.tickets->TicketText->text, "0");
  EXPECT_EQ(placed, std::vector<TrainCustomersData*>{&level1});
  EXPECT_EQ(s.game->CurrentTrainInScene, &level1);

  s.bank->AggiungiGuadagno(25);  // two served customers' pick-ups
  s.bank->AggiungiGuadagno(15);
  EXPECT_EQ(s.bank->GuadagnoText->text, "40");
  s.bank->CollectGuadagno();
  EXPECT_EQ(s.economy->CurrentCoins, 40);
  EXPECT_EQ(s.economy->CoinsText->text, "40");
  EXPECT_EQ(s.bank->Guadagno, 0);
}

}  // namespace
}  // namespace ws
