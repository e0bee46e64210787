// The advertisements over a fake service that the tests answer: the start-up, the interstitial
// after the fourth departure, the two rewarded controls and what a completed, skipped or
// foreign advertisement pays, and the paced retry of a failed load.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "platform/services/advertising.h"
#include "platform/services/build_settings.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "services/ads_initializer.h"
#include "services/interstitial_ad.h"
#include "services/rewarded_ads_button.h"
#include "services/rewarded_offer.h"

namespace ws {
namespace {

// These tests drive the three advertising components against a fake service that records requests
// as strings in `calls`. `Start` builds the station with the components wired together,
// `StartAndInitialise` goes on until both placements have been requested, and `ShowSummary` opens
// the end-of-train panel that a double is paid from. A test then makes a request, answers it
// through the fake with a completed, skipped or failed result, and checks coins, tickets, buttons
// and the recorded requests. The fake is registered in the constructor, so it is in place before
// any station loads.
class AdsTest : public testing::CoreTest {
 protected:
  // Ownership of the fake moves into the engine's Services, and `ads` is just a reference to it,
  // so it must not be used after the service is replaced.
  AdsTest() : ads(engine->Get<Services>().Use(std::make_unique<FakeAdvertising>())) {}

  // Puts the three components on one object and links the initializer to the other two, which is
  // how finishing the initialization can lead to both loads. The summary is created inactive and
  // the Double button is its child, so the button becomes active in the hierarchy when a test
  // opens the summary.
  testing::Station Start() {
    testing::Station s = LoadStation([&](Engine& e, testing::Station& st) {
      GameObject* ads = e.CreateObject("Ads");
      init = ads->AddComponent<AdsInitializer>();
      interstitial = ads->AddComponent<InterstitialAd>();
      rewarded = ads->AddComponent<RewardedAdsButton>();
      init->rewardedButton = rewarded;
      init->interstitialAd = interstitial;
      GameObject* summary = e.CreateObject("GuadagnoFinalUI");
      summary->SetActive(false);
      st.bank->GuadagnoFinalUI = summary;
      doubleButton = e.CreateObject("Double", summary->transform())->AddComponent<Button>();
      ticketButton = e.CreateObject("WatchForTicket")->AddComponent<Button>();
    });
    // The first test expects the Initialize request to be recorded by the end of this frame.
    StepFrames(1);
    return s;
  }
  /// Start-up through to both placements asked for.
  testing::Station StartAndInitialise() {
    testing::Station s = Start();
    ads.CompleteInitialization();
    // Drops the Initialize request and the two loads, so that a test's first `TakeCalls` holds
    // just what the test itself caused.
    ads.calls.clear();
    return s;
  }
  /// The summary of a train that brought `coins`, as the departing train leaves it.
  void ShowSummary(testing::Station& s, int coins) {
    // The amount and the camera lock are set before the panel is activated, so anything that runs
    // on activation already finds them in place.
    s.bank->Guadagno = coins;
    s.camera->CameraCanMove = false;
    s.bank->GuadagnoFinalUI->SetActive(true);
  }
  // Empties the record as it returns it, so each expectation covers the requests made since the
  // previous call. A test that skips a call will see older requests in its next comparison.
  std::vector<std::string> TakeCalls() { return std::exchange(ads.calls, {}); }

  FakeAdvertising& ads;
  // Borrowed pointers into the loaded station. They are null until `Start` has run.
  AdsInitializer* init = nullptr;
  InterstitialAd* interstitial = nullptr;
  RewardedAdsButton* rewarded = nullptr;
  Button* doubleButton = nullptr;
  Button* ticketButton = nullptr;
};

TEST_F(AdsTest, TheServiceStartsWithTheStationAndThenBothPlacementsLoad) {
  Start();
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Initialize " + BuildSettings::AdsGameIdAndroid() + " test"});
  EXPECT_EQ(init->_gameId, init->_androidGameId);
  EXPECT_EQ(interstitial->_adUnitId, "Interstitial_Android");
  EXPECT_EQ(rewarded->_adUnitId, "Rewarded_Android");
  ads.CompleteInitialization();
  // The comparison is exact, so the order matters too: the rewarded placement is requested before
  // the interstitial.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Load Rewarded_Android", "Load Interstitial_Android"}));
  init->InitializeAds();  // already up: nothing
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(AdsTest, TheFourthDepartureShowsOneInterstitialResetsTheCounterAndStartsOneSummary) {
  testing::Station s = StartAndInitialise();
  // The first round runs with the service up and the second with it down. The coins carry over
  // between rounds, so collecting 40 twice gives 40 and then 80; a second summary for one
  // departure would break these sums.
  for (bool up : {true, false}) {
    ads.initialized = up;
    s.bank->Guadagno = 40;
    // The counter is set straight to 4, so a single `ShowAd` call stands for the fourth departure.
    s.game->TotalTrainCompletedAd = 4;
    s.game->ShowAd();
    EXPECT_EQ(s.game->TotalTrainCompletedAd, 0);
    EXPECT_EQ(TakeCalls(), up ? std::vector<std::string>{"Show Interstitial_Android"} : std::vector<std::string>{})
        << "a service that is not up shows nothing and costs nothing";
    // The interstitial shown in the first round has not been answered at this point, yet the
    // summary must be open within 0.4 seconds.
    StepSeconds(0.4f);
    EXPECT_TRUE(s.bank->GuadagnoFinalUI->activeSelf()) << "the summary does not wait for the advertisement";
    s.bank->CollectGuadagno();
    EXPECT_EQ(s.economy->CurrentCoins, up ? 40 : 80) << "one summary per departure";
  }
  ads.initialized = true;
  // This answers the show from the first round. A skipped result still leads to a new load,
  // because an interstitial pays nothing that would depend on the state.
  ads.CompleteShow("Interstitial_Android", ShowCompletionState::Skipped);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Load Interstitial_Android"}) << "the next one loads, whatever the state";
}

TEST_F(AdsTest, ACompletedDoublePaysTwiceTheBankClosesTheSummaryFreesTheCameraAndTheButtonWorksAgain) {
  testing::Station s = StartAndInitialise();
  ShowSummary(s, 55);
  rewarded->ShowDoubleGuadagnoAd(doubleButton);
  EXPECT_FALSE(doubleButton->interactable);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Show Rewarded_Android"});
  ads.CompleteShow("Rewarded_Android", ShowCompletionState::Completed);
  // Twice the 55 in the bank. The bank is emptied as well, so the same train cannot be collected a
  // second time.
  EXPECT_EQ(s.economy->CurrentCoins, 110);
  EXPECT_EQ(s.bank->Guadagno, 0);
  EXPECT_FALSE(s.bank->GuadagnoFinalUI->activeSelf());
  EXPECT_TRUE(s.camera->CameraCanMove);
  EXPECT_TRUE(doubleButton->interactable);
  EXPECT_FALSE(rewarded->_doubleGuadagnoAd);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Load Rewarded_Android"});
}

TEST_F(AdsTest, ACompletedTicketAdGrantsATicketAboveTheMaximum) {
  testing::Station s = StartAndInitialise();
  // Starting at the maximum makes the check meaningful: a grant clamped to the maximum would leave
  // the count unchanged instead of one above it.
  s.tickets->CurrentTickets = s.tickets->GetMaxTickets();
  rewarded->ShowTicketAd(ticketButton);
  ads.CompleteShow("Rewarded_Android", ShowCompletionState::Completed);
  EXPECT_EQ(s.tickets->CurrentTickets, s.tickets->GetMaxTickets() + 1);
  EXPECT_EQ(s.tickets->TicketText->text, std::to_string(s.tickets->GetMaxTickets() + 1));
  EXPECT_TRUE(ticketButton->interactable);
}

TEST_F(AdsTest, ASkippedOrForeignOrUnfinishedAdvertisementPaysNothingAndLeavesTheButtonDisabled) {
  testing::Station s = StartAndInitialise();
  ShowSummary(s, 30);
  rewarded->ShowDoubleGuadagnoAd(doubleButton);
  const int ticketsBefore = s.tickets->CurrentTickets;
  // Four answers in a row reach the same request, and none of them may pay. The two unfinished
  // states and the foreign placement cause no request either; the failed show is what adds the
  // single load at the end of the list.
  ads.CompleteShow("Rewarded_Android", ShowCompletionState::Skipped);
  ads.CompleteShow("Rewarded_Android", ShowCompletionState::Unknown);
  ads.CompleteShow("Interstitial_Android", ShowCompletionState::Completed);  // another placement's answer
  ads.FailShow("Rewarded_Android", AdsShowError::VideoPlayerError);
  EXPECT_EQ(s.economy->CurrentCoins, 0);
  EXPECT_EQ(s.bank->Guadagno, 30);
  EXPECT_TRUE(s.bank->GuadagnoFinalUI->activeSelf());
  EXPECT_EQ(s.tickets->CurrentTickets, ticketsBefore);
  EXPECT_FALSE(doubleButton->interactable);
  EXPECT_TRUE(rewarded->_doubleGuadagnoAd) << "the flag stays raised";
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Show Rewarded_Android", "Load Rewarded_Android"}))
      << "only the failed show loads again";
}

TEST_F(AdsTest, APanelsRewardedControlIsUsableAgainEachTimeThePanelOpensWithAnAdvertisementAskedFor) {
  testing::Station s = StartAndInitialise();
  GameObject* summary = s.bank->GuadagnoFinalUI.get();
  // The offer is attached while the summary is still inactive, so the `ShowSummary` below is the
  // first opening it sees.
  summary->AddComponent<RewardedOffer>()->Control = doubleButton;
  ShowSummary(s, 30);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Load Rewarded_Android"});
  rewarded->ShowDoubleGuadagnoAd(doubleButton);
  ads.CompleteShow("Rewarded_Android", ShowCompletionState::Skipped);
  // The rest of the test depends on this: had the skip left the button enabled, finding it enabled
  // after the next opening would prove nothing.
  ASSERT_FALSE(doubleButton->interactable);
  s.bank->CollectGuadagno();
  // Discards the Show request and anything else from the first summary, so the final check sees
  // just what the second opening asks for.
  TakeCalls();

  ShowSummary(s, 25);  // the next train's summary
  EXPECT_TRUE(doubleButton->interactable);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Load Rewarded_Android"});
}

TEST_F(AdsTest, ATapBeforeTheServiceIsUpShowsNothingAndItsRewardComesWithTheNextCompletedAdvertisement) {
  testing::Station s = Start();
  // Removes the Initialize request, so that the emptiness check after the tap is about the tap
  // alone.
  TakeCalls();
  s.tickets->CurrentTickets = 2;
  rewarded->ShowTicketAd(ticketButton);
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_TRUE(ticketButton->interactable);
  // The raised flag outlives the tap although nothing was shown, and this is what lets a later
  // completed advertisement pay the ticket.
  EXPECT_TRUE(rewarded->_ticketAd);

  ads.CompleteInitialization();
  ShowSummary(s, 20);
  rewarded->ShowDoubleGuadagnoAd(doubleButton);
  // One completion settles both raised flags: the double pays 2 x 20 = 40 coins and the earlier
  // tap takes the tickets from 2 to 3.
  ads.CompleteShow("Rewarded_Android", ShowCompletionState::Completed);
  EXPECT_EQ(s.economy->CurrentCoins, 40);
  EXPECT_EQ(s.tickets->CurrentTickets, 3) << "the ticket asked for earlier is paid with it";
  EXPECT_FALSE(rewarded->_ticketAd || rewarded->_doubleGuadagnoAd);
}

TEST_F(AdsTest, ADoubleLeftRaisedBySkippingWaitsForTheNextSummaryInsteadOfPayingMidTrain) {
  testing::Station s = StartAndInitialise();
  ShowSummary(s, 50);
  rewarded->ShowDoubleGuadagnoAd(doubleButton);
  ads.CompleteShow("Rewarded_Android", ShowCompletionState::Skipped);
  s.bank->CollectGuadagno();  // the player takes the plain amount
  ASSERT_EQ(s.economy->CurrentCoins, 50);

  // The next train is at the station: 35 coins in the bank, a minigame holds the camera.
  s.bank->Guadagno = 35;
  // The summary is closed here, which is what holds the double back. Paying it now would empty a
  // bank that is still filling and free a camera that the minigame holds.
  s.camera->CameraCanMove = false;
  s.tickets->CurrentTickets = 0;
  rewarded->ShowTicketAd(ticketButton);
  // The ticket is paid and its flag settled, while the double's flag stays raised for the next
  // summary.
  ads.CompleteShow("Rewarded_Android", ShowCompletionState::Completed);
  EXPECT_EQ(s.tickets->CurrentTickets, 1);
  EXPECT_EQ(s.economy->CurrentCoins, 50) << "no double of a train that has not left";
  EXPECT_EQ(s.bank->Guadagno, 35);
  EXPECT_FALSE(s.camera->CameraCanMove);
  EXPECT_TRUE(rewarded->_doubleGuadagnoAd);

  // Its summary: the raised double is paid by the next completed advertisement, once.
  ShowSummary(s, 35);
  // The double has now been asked for twice, once before the skip and once here, but it is a flag
  // and not a count. It therefore pays once: 50 + 2 x 35 = 120.
  rewarded->ShowDoubleGuadagnoAd(doubleButton);
  ads.CompleteShow("Rewarded_Android", ShowCompletionState::Completed);
  EXPECT_EQ(s.economy->CurrentCoins, 120);
  EXPECT_FALSE(rewarded->_doubleGuadagnoAd);
}

TEST_F(AdsTest, AFailedLoadIsRetriedAfterAPauseThatDoublesUntilALoadSucceeds) {
  StartAndInitialise();
  float pause = 1;
  // The pauses run 1, 2, 4, 8, 16, 32, 60 and 60 seconds. Doubling 32 would give 64, which the cap
  // cuts to 60, so eight failures reach the cap and repeat it.
  for (int failure = 0; failure < 8; ++failure) {
    ads.FailLoad("Interstitial_Android", AdsLoadError::NoFill);
    EXPECT_TRUE(TakeCalls().empty()) << "never at once";
    // The retry is bracketed: nothing may be sent up to 0.1 seconds before the pause ends, and
    // exactly one load must have been sent 0.1 seconds after it.
    StepSeconds(pause - 0.1f);
    EXPECT_TRUE(TakeCalls().empty()) << "failure " << failure;
    StepSeconds(0.2f);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Load Interstitial_Android"}) << "failure " << failure;
    pause = std::min(pause * 2, 60.0f);
  }
  EXPECT_EQ(pause, 60.0f);
  // A successful load resets the pause, so the next failure is retried within 1.1 seconds instead
  // of after 60.
  ads.Loaded("Interstitial_Android");
  ads.FailLoad("Interstitial_Android", AdsLoadError::NoFill);
  StepSeconds(1.1f);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Load Interstitial_Android"}) << "back to a short pause";

  ads.initialized = false;  // the service went down: it is started again instead
  ads.FailLoad("Rewarded_Android", AdsLoadError::InitializeFailed);
  // No time is stepped before this check, so the new start is requested at once and not after the
  // retry pause.
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Initialize " + init->_gameId + " test"});
}

TEST_F(AdsTest, ASecondInstanceOfEachRemovesItselfAndLeavesTheFirst) {
  Start();
  GameObject* more = engine->CreateObject("MoreAds");
  more->AddComponent<AdsInitializer>();
  more->AddComponent<InterstitialAd>();
  more->AddComponent<RewardedAdsButton>();
  // The duplicates are gone by the end of this frame. The static instances must still be the first
  // ones, since the other components reach the originals through them.
  StepFrames(1);
  EXPECT_EQ(AdsInitializer::Instance, init);
  EXPECT_EQ(InterstitialAd::Instance, interstitial);
  EXPECT_EQ(RewardedAdsButton::Instance, rewarded);
  EXPECT_EQ(more->GetComponent<InterstitialAd>(), nullptr);
}

}  // namespace
}  // namespace ws
