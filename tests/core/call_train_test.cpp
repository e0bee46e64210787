// The smallest loop of the core: a ticket calls a train, a pick-up pays into the piggy bank, and
// the departing train's summary is collected into the purse. Then the call control's rules.
#include "core/call_train.h"
#include "core/coin_town.h"
#include "core_fixture.h"
#include "station/train_customers_data.h"

namespace ws {
namespace {

// Presses the call control in a station of real managers and follows the ticket from there:
// BuyTicket spends it, GameManager raises OnPlaceTrain, and the coins picked up go through the
// piggy bank to the purse. Trains are counted by subscribing to that event, so no train has to be
// built. LoadWithControl prepares the shared scene; the last test builds its own, because there
// the order of creation matters.
class CallTrainTest : public testing::CoreTest {
 protected:
  testing::Station LoadWithControl() {
    return LoadStation([this](Engine& e, testing::Station& s) {
      s.tickets->CurrentTickets = 1;  // the tutorial is not done: nothing regenerates
      s.game->TrainLevel = 1;
      s.game->TrainLevel0 = &record;
      stationCanvas = e.CreateObject("TrainStationCanvas");
      // A child of the canvas it hides, so once a train is called the control goes inactive
      // together with the interface.
      control = e.CreateObject("CallButton", stationCanvas->transform())->AddComponent<CallTrain>();
      control->StationCanvas = stationCanvas;
      summary = e.CreateObject("GuadagnoFinalUI");
      // Inactive from the start, so only the piggy bank's final summary can make it visible.
      summary->SetActive(false);
      s.bank->GuadagnoFinalUI = summary;
    });
  }

  TrainCustomersData record;  // the level's record
  GameObject* stationCanvas = nullptr;
  GameObject* summary = nullptr;
  CallTrain* control = nullptr;
};

TEST_F(CallTrainTest, ATicketCallsATrainWhoseCoinsEndInThePurse) {
  testing::Station s = LoadWithControl();
  int trainsPlaced = 0;
  Event<TrainCustomersData&>::Subscription place(GameManager::OnPlaceTrain, [&](TrainCustomersData&) { ++trainsPlaced; });
  // One frame lets the components start before the button is pressed.
  StepFrames(1);

  control->BuyTicket();
  EXPECT_EQ(trainsPlaced, 1);
  EXPECT_EQ(s.tickets->CurrentTickets, 0);
  EXPECT_FALSE(stationCanvas->activeSelf());

  Template* pickUp = engine->CreateTemplate("CoinPickUp", [](GameObject& root) {
    root.engine().CreateObject("Coin", root.transform())->AddComponent<CoinTown>()->CoinReward = 40;
  });
  engine->Instantiate(*pickUp, {1, 0, 0});
  // Nothing taps the coin; the passing second alone has to bring its 40 into the piggy bank.
  StepSeconds(1);
  s.bank->MostraGuadagnoFinal();  // the train has left
  StepSeconds(0.5f);
  ASSERT_TRUE(summary->activeSelf());
  // The purse is paid only at this step, after the summary is up: the 40 banked coins become
  // CurrentCoins.
  s.bank->AddCoinToEconomyManager();
  EXPECT_EQ(s.economy->CurrentCoins, 40);
}

TEST_F(CallTrainTest, WithoutATicketTheStationInterfaceStaysAndNothingIsCalled) {
  testing::Station s = LoadWithControl();
  s.tickets->CurrentTickets = 0;
  int trainsPlaced = 0;
  Event<TrainCustomersData&>::Subscription place(GameManager::OnPlaceTrain, [&](TrainCustomersData&) { ++trainsPlaced; });
  StepFrames(1);
  control->BuyTicket();
  EXPECT_EQ(trainsPlaced, 0);
  EXPECT_TRUE(stationCanvas->activeSelf());
}

TEST_F(CallTrainTest, OnlyTheControlOnTheShownInterfaceAnswers) {
  testing::Station s = LoadWithControl();
  // One ticket for each half of the test: UseTicket takes the first while the control is disabled,
  // and BuyTicket needs the second.
  s.tickets->CurrentTickets = 2;
  int trainsPlaced = 0;
  Event<TrainCustomersData&>::Subscription place(GameManager::OnPlaceTrain, [&](TrainCustomersData&) { ++trainsPlaced; });
  StepFrames(1);
  control->SetEnabled(false);
  s.tickets->UseTicket();  // the tutorial's twin spends a ticket
  EXPECT_EQ(trainsPlaced, 0);
  control->SetEnabled(true);
  control->BuyTicket();
  EXPECT_EQ(trainsPlaced, 1);
}

TEST_F(CallTrainTest, AControlWokenBeforeTheTicketManagerStillAnswers) {
  LoadScene("Other", [this](Engine& e, Scene&) {
    // Created ahead of the ticket manager on purpose, so the control cannot count on finding it
    // when it wakes. StationCanvas stays unset too, so the press must work with no interface to
    // hide.
    control = e.CreateObject("CallButton")->AddComponent<CallTrain>();
    e.CreateObject("TicketManager")->AddComponent<TicketManager>()->CurrentTickets = 1;
    e.CreateObject("GameManager")->AddComponent<GameManager>()->TrainTutorial = &record;
  });
  int calls = 0;
  Event<>::Subscription lock(GameManager::OnDisableShopsButtons, [&] { ++calls; });
  StepFrames(1);
  control->BuyTicket();
  // Exactly one call: zero would mean the control never connected to the late manager, two that it
  // connected twice.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ws
