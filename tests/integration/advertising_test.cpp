// The shipped station's advertisements over the local service, and its sign-in, through taps:
// a ticket for a watched advertisement, nothing for a skipped one; the interstitial after the
// fourth departure of a real train, over the summary that comes once; the first shop, hired in
// the captain's tutorial, reported to the games service only when the player is signed in.
#include <memory>

#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "core/salvadanaio.h"
#include "core/ticket_manager.h"
#include "platform/services/advertising.h"
#include "platform/services/build_settings.h"
#include "platform/services/games_service.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "services/games_service_sign_in.h"
#include "integration/captain_tutorial.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

class AdvertisingTest : public testing::ShippedStationTest {
 protected:
  static constexpr const char* kPopup = "PopupCanvas/NoEnoughTicketsPopup";
  static constexpr const char* kWatch = "PopupCanvas/NoEnoughTicketsPopup/Panel/Actions/WatchForTicket";
  // The cast is to a reference, so it throws std::bad_cast if the current service is not the local
  // one.
  LocalAdvertising& ads() { return dynamic_cast<LocalAdvertising&>(Advertising::Current()); }
  // Empties the tickets first, so the tap on the call button opens the popup instead of bringing a
  // train.
  void CallWithoutTickets() {
    TicketManager::Instance->CurrentTickets = 0;
    Tap(At("MainCanvas/TrainStationCanvas/CallTrain"));
    ASSERT_TRUE(At(kPopup)->activeSelf());
  }
};

TEST_F(AdvertisingTest, AWatchedAdvertisementGivesATicketAndClosesTheOutOfTicketsPopup) {
  CallWithoutTickets();
  Tap(At(kWatch));
  ASSERT_TRUE(ads().overlay().showing);
  EXPECT_TRUE(ads().overlay().rewarded);
  EXPECT_EQ(ads().overlay().placementId, "Rewarded_Android");
  // Just past the 5 s of the advertisement. Nothing taps Close here: the rewarded one goes away by
  // itself, unlike the interstitial below.
  StepSeconds(5.2f);
  EXPECT_FALSE(ads().overlay().showing);
  EXPECT_EQ(TicketManager::Instance->CurrentTickets, 1);
  // The popup is checked only once the panels have finished moving.
  SettlePanels();
  EXPECT_FALSE(At(kPopup)->activeSelf()) << "a ticket is there: the popup goes";
  Tap(At("MainCanvas/TrainStationCanvas/CallTrain"));
  EXPECT_NE(engine->Find("Train(Clone)"), nullptr);
}

TEST_F(AdvertisingTest, ASkippedAdvertisementGivesNothingAndItsButtonWorksAgainNextTime) {
  CallWithoutTickets();
  Tap(At(kWatch));
  StepSeconds(1);
  Tap(At("AdCanvas/SafeArea/Advertisement/Close"));  // "Skip"
  EXPECT_FALSE(ads().overlay().showing);
  EXPECT_EQ(TicketManager::Instance->CurrentTickets, 0);
  // After a skip the popup stays open with its watch button disabled; closing the popup and
  // calling again is what enables it.
  EXPECT_FALSE(At(kWatch)->GetComponent<Button>()->interactable);
  Tap(At(std::string(kPopup) + "/Panel/Close"));

  Tap(At("MainCanvas/TrainStationCanvas/CallTrain"));
  ASSERT_TRUE(At(kPopup)->activeSelf());
  EXPECT_TRUE(At(kWatch)->GetComponent<Button>()->interactable);
  Tap(At(kWatch));
  EXPECT_TRUE(ads().overlay().showing) << "another advertisement is ready";
}

TEST_F(AdvertisingTest, TheFourthDepartureShowsTheInterstitialOverItsSummaryThenClosesOnItsControl) {
  // Three departures already counted make the next one the fourth; the counter is back at 0 once
  // the interstitial shows.
  GameManager::Instance->TotalTrainCompletedAd = 3;
  Tap(At("MainCanvas/TrainStationCanvas/CallTrain"));
  ASSERT_NE(engine->Find("Train(Clone)"), nullptr);
  Salvadanaio::Instance->AggiungiGuadagno(1000);  // more than angry customers can take back
  int summaries = 0;
  bool wasShown = false;
  // Steps one frame at a time and stops on the frame the advertisement opens, so the waits below
  // are measured from its start. The 200 s limit keeps a train that never leaves from hanging the
  // test.
  for (float t = 0; t < 200 && !ads().overlay().showing; t += kFrame) StepFrames(1);
  ASSERT_TRUE(ads().overlay().showing) << "the train left";
  EXPECT_FALSE(ads().overlay().rewarded);
  EXPECT_EQ(GameManager::Instance->TotalTrainCompletedAd, 0);
  for (float t = 0; t < 4.5f; t += kFrame) {
    StepFrames(1);
    const bool shown = Salvadanaio::Instance->GuadagnoFinalUI->activeSelf();
    // Adds 1 only on a frame where the summary goes from hidden to shown. Hidden, shown, shown
    // counts 0 + 1 + 0 = 1, while closing and opening again would make it 2.
    summaries += shown && !wasShown;
    wasShown = shown;
  }
  EXPECT_EQ(summaries, 1) << "the summary opens beneath, once";
  EXPECT_FALSE(At("AdCanvas/SafeArea/Advertisement/Close")->activeSelf()) << "no close before its 5 s";
  // 4.5 s and this one make 5.5 s, past the 5 s after which the close control appears.
  StepSeconds(1);
  ASSERT_TRUE(At("AdCanvas/SafeArea/Advertisement/Close")->activeSelf());
  StepSeconds(5);
  EXPECT_TRUE(ads().overlay().showing) << "it waits for its close control";
  Tap(At("AdCanvas/SafeArea/Advertisement/Close"));
  EXPECT_FALSE(ads().overlay().showing);
  // Both values are copied before the tap, since collecting changes the coins the sum is checked
  // against.
  const int32_t coins = EconomyManager::Instance->CurrentCoins, bank = Salvadanaio::Instance->Guadagno;
  Tap(At("PopupCanvas/GuadagnoFinalUI/Panel/Collect"));
  EXPECT_EQ(EconomyManager::Instance->CurrentCoins, coins + bank);
}

class SignInTest : public testing::CaptainTutorialTest {
 protected:
  // Left empty because googletest runs SetUp before the test body, and the games service has to be
  // in place before the station starts. Each test calls ShippedStationTest::SetUp itself once that
  // is done.
  void SetUp() override {}
  /// A new game over the local games service, which refuses the sign-in when asked; then the
  /// tutorial played through taps to its hire of the first shop.
  void StartAndHire(bool refuse) {
    auto& games = engine->Get<Services>().Use(std::make_unique<LocalGamesService>(dataDir.path()));
    // Set before the station starts, because the sign-in has already been decided when SetUp
    // returns, as the check below shows.
    games.refuseSignIn = refuse;
    local = &games;
    ASSERT_NO_FATAL_FAILURE(ShippedStationTest::SetUp());
    EXPECT_EQ(GamesServiceSignIn::Instance->IsAuthenticationDone, !refuse);
    ASSERT_NO_FATAL_FAILURE(PlayToTheHire());
    StepSeconds(0.5f);
    ASSERT_TRUE(At("Shops/Pizzeria")->activeSelf());
  }
  // Not owned: the engine's Services hold the object. Null until a test installs its service.
  LocalGamesService* local = nullptr;
};

TEST_F(SignInTest, SignedInAtStartTheFirstHiredShopIsReportedAMomentLater) {
  StartAndHire(false);
  // Asserted first, so that a missing entry ends the test here instead of making at() throw on the
  // next line.
  ASSERT_EQ(local->achievements().count(BuildSettings::FirstShopAchievementId()), 1u);
  EXPECT_EQ(local->achievements().at(BuildSettings::FirstShopAchievementId()), 100.0);
}

TEST_F(SignInTest, TheHirePanelsHiresReportNothing) {
  auto& games = engine->Get<Services>().Use(std::make_unique<LocalGamesService>(dataDir.path()));
  local = &games;
  // Overrides the true set by the CaptainTutorialTest constructor, so it must come before SetUp.
  // The station then opens past the tutorial, with its ordinary hire panel in use.
  newGame = false;
  ASSERT_NO_FATAL_FAILURE(ShippedStationTest::SetUp());
  EconomyManager::Instance->CurrentGems = 20;
  Tap(At("MainCanvas/EmployeeButton"));
  Tap(At("PopupCanvas/HirePanel/Panel/Gelateria Card/Hire"));
  Tap(At("PopupCanvas/HireConfirm/Panel/Confirm"));
  ASSERT_TRUE(At("Shops/Gelateria")->activeSelf());
  // The same wait as in StartAndHire, long enough for a tutorial hire to be reported, so an empty
  // list means no report rather than a late one.
  StepSeconds(0.5f);
  EXPECT_TRUE(local->achievements().empty()) << "the first shop is the tutorial's";
}

TEST_F(SignInTest, RefusedTheSignInTheFirstHiredShopIsNotReported) {
  StartAndHire(true);
  EXPECT_TRUE(local->achievements().empty());
}

}  // namespace
}  // namespace ws
