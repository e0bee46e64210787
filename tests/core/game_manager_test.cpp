// The game manager: the one live instance across scene loads, the train of the current level,
// the interstitial hand-off and the prize adders.
#include <ostream>
#include <string>
#include <vector>

#include "core/dont_destroy.h"
#include "core_fixture.h"
#include "platform/services/build_settings.h"
#include "platform/services/games_service.h"
#include "platform/services/services.h"
#include "platform/services/web_browser.h"
#include "station/train_customers_data.h"

namespace ws {
namespace {

// Builds a station scene for each test, drives the game manager by setting its public fields and
// calling its methods, and reads back its fields, its neighbours' fields or what its static events
// delivered. Listeners are local Subscription objects that push into lists or counters owned by
// the test, which is how call order and silence are checked. Calling a train goes from TrainLevel
// to a record, then to CurrentTrainInScene and OnPlaceTrain. Start-up and duplicate-removal checks
// have to step a frame before they look. The last tests swap platform services for recording
// fakes.
class GameManagerTest : public testing::CoreTest {
 protected:
  // The five train records of the station's data, told apart by their customer counts.
  GameManagerTest() {
    for (int i = 0; i < 5; ++i) records_[i].NumCustomers = 10 + i;
  }
  // The scene holds plain pointers into this array, so it has to stay in place as long as the
  // station uses it. A record's address is what the tests compare.
  TrainCustomersData records_[5];
  TrainCustomersData* Record(int i) { return &records_[i]; }

  // The record index equals the TrainLevel value, but the field names run one behind: level 0
  // takes TrainTutorial, level 1 takes TrainLevel0, and level 4 takes TrainLevel3. Swapping two
  // lines here would break the expectations of every level test.
  testing::Station LoadWithRecords() {
    return LoadStation([this](Engine&, testing::Station& s) {
      s.game->TrainTutorial = Record(0);
      s.game->TrainLevel0 = Record(1);
      s.game->TrainLevel1 = Record(2);
      s.game->TrainLevel2 = Record(3);
      s.game->TrainLevel3 = Record(4);
    });
  }
};

TEST_F(GameManagerTest, TheTrainLevelSelectsItsRecordAndLevelsAboveFourCallNoTrain) {
  testing::Station s = LoadWithRecords();
  std::vector<std::string> calls;
  Event<>::Subscription lock(GameManager::OnDisableShopsButtons, [&] { calls.push_back("lock"); });
  Event<TrainCustomersData&>::Subscription place(GameManager::OnPlaceTrain, [&](TrainCustomersData& r) {
    // Only the first and last records get their own number; a different record would be logged as
    // "train -1" and fail the list comparison below.
    calls.push_back("train " + std::to_string(&r == Record(0) ? 0 : &r == Record(4) ? 4 : -1));
  });

  s.game->TrainLevel = 0;
  s.game->SpawnTrain();
  EXPECT_EQ(s.game->CurrentTrainInScene, Record(0));
  s.game->TrainLevel = 4;
  s.game->SpawnTrain();
  EXPECT_EQ(s.game->CurrentTrainInScene, Record(4));
  // The order matters as well as the content: for each call the shop buttons are disabled before
  // the train is handed on.
  EXPECT_EQ(calls, (std::vector<std::string>{"lock", "train 0", "lock", "train 4"}));

  calls.clear();
  // These are the first values outside 0 to 4 on either side. Neither event may fire, so the shop
  // buttons stay usable when no train comes.
  for (int level : {5, -1}) {
    s.game->TrainLevel = level;
    s.game->SpawnTrain();
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(s.game->CurrentTrainInScene, Record(4));  // keeps the train that came last
}

struct LevelCase {
  int32_t level;
  int record;  // -1: no train
};
// GoogleTest finds this overload by argument lookup and prints the level in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }
class TrainLevelTest : public GameManagerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(TrainLevelTest, EachLevelCallsItsOwnRecord) {
  const LevelCase& c = GetParam();
  testing::Station s = LoadWithRecords();
  s.game->TrainLevel = c.level;
  s.game->SpawnTrain();
  // A new station is loaded for each parameter, so a level without a train leaves the pointer null
  // here, whereas in the test above it kept record 4.
  TrainCustomersData* expected = c.record < 0 ? nullptr : Record(c.record);
  EXPECT_EQ(s.game->CurrentTrainInScene, expected);
}
INSTANTIATE_TEST_SUITE_P(Levels, TrainLevelTest,
                         ::testing::Values(LevelCase{0, 0}, LevelCase{1, 1}, LevelCase{2, 2}, LevelCase{3, 3},
                                           LevelCase{4, 4}, LevelCase{5, -1}, LevelCase{-1, -1}));

TEST_F(GameManagerTest, ATicketSpentOnALevelWithoutATrainIsNotReturned) {
  testing::Station s = LoadWithRecords();
  s.game->TrainLevel = 5;
  s.tickets->CurrentTickets = 3;
  // Wires the ticket's success event straight to the spawn. The ticket is taken whatever the spawn
  // decides: 3 becomes 2 even though level 5 selects no record.
  s.tickets->OnPurchaseTicketSuccess.Subscribe([&] { s.game->SpawnTrain(); });
  s.tickets->UseTicket();
  EXPECT_EQ(s.tickets->CurrentTickets, 2);
  EXPECT_EQ(s.game->CurrentTrainInScene, nullptr);
}

TEST_F(GameManagerTest, ShowAdResetsTheCadenceFirstAndStartsTheSummaryWithoutAnAdvertisement) {
  testing::Station s = LoadStation();
  s.game->TotalTrainCompletedAd = 4;
  // Starts at a value the counter can't be mistaken for: -1 afterwards would mean the event never
  // fired, 4 that the reset came after it.
  int counterWhenAsked = -1;
  Event<>::Subscription interstitial(GameManager::OnShowInterstitial,
                                      [&] { counterWhenAsked = s.game->TotalTrainCompletedAd; });
  int collections = 0;
  Event<>::Subscription pickUp(Salvadanaio::OnCollectRemainingCoins, [&] { ++collections; });
  s.game->ShowAd();
  EXPECT_EQ(counterWhenAsked, 0);
  EXPECT_EQ(collections, 1);

  // From here on nobody listens for the interstitial. The counter must still drop from 6 to 0 and
  // the pick-ups must still be collected, or the summary would wait for an advertisement that
  // never comes.
  interstitial.Reset();  // no advertising component in the scene
  s.game->TotalTrainCompletedAd = 6;
  s.game->ShowAd();
  EXPECT_EQ(s.game->TotalTrainCompletedAd, 0);
  EXPECT_EQ(collections, 2);
}

TEST_F(GameManagerTest, ExitWithoutACurrentShopDoesNothing) {
  testing::Station s = LoadStation();
  int exits = 0;
  Event<ShopState&, bool>::Subscription exit(GameManager::OnExitShop, [&](ShopState&, bool) { ++exits; });
  // Both kinds of exit raise the same counter, so one check for zero covers Exit and
  // ExitClawMinigame together.
  Event<ShopState&>::Subscription claw(GameManager::OnExitClawMachineShop, [&](ShopState&) { ++exits; });
  s.game->Exit(true);
  s.game->ExitClawMinigame();
  EXPECT_EQ(exits, 0);
}

TEST_F(GameManagerTest, PrizesReachThePurseAndTicketsAreNotCapped) {
  testing::Station s = LoadStation();
  s.tickets->CurrentTickets = 19;
  s.game->AddCoinsRewardMinigame(30);
  s.game->AddGemsRewardMinigame(4);
  s.game->AddTicketsRewardMinigame(3);
  EXPECT_EQ(s.economy->CurrentCoins, 30);
  EXPECT_EQ(s.economy->CurrentGems, 4);
  EXPECT_EQ(s.tickets->CurrentTickets, 22);
}

TEST_F(GameManagerTest, TheStartCopiesTheTutorialFlagOnce) {
  // The flag is set while the scene is being built, before the first frame runs the manager's
  // start. Clearing it afterwards must not reach GameTutorialDone, which is a copy and not a live
  // view.
  testing::Station s = LoadStation([](Engine&, testing::Station& st) { st.tutorial->TutorialDone = true; });
  StepFrames(1);
  EXPECT_TRUE(s.game->GameTutorialDone);
  s.tutorial->TutorialDone = false;
  StepFrames(1);
  EXPECT_TRUE(s.game->GameTutorialDone);
}

TEST_F(GameManagerTest, ASecondGameManagerInALaterSceneRemovesItselfAndTheFirstKeepsItsState) {
  testing::Station s = LoadStation();
  StepFrames(1);
  s.game->TrainLevel = 3;
  // The second scene brings its own game manager, as happens when a scene with a built-in manager
  // is loaded while the first is still alive.
  engine->RegisterScene("Other", [](Engine& e, Scene&) { e.CreateObject("GameManager")->AddComponent<GameManager>(); });
  engine->LoadScene("Other");
  StepFrames(1);
  ASSERT_EQ(GameManager::Instance, s.game);  // its object survived the load
  EXPECT_EQ(GameManager::Instance->TrainLevel, 3);
  // Counting the instances shows that the newcomer is really gone, and not merely passed over when
  // Instance was set.
  EXPECT_EQ(engine->FindObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(GameManagerTest, ASecondTicketManagerRemovesItsWholeObjectAndASecondBankOnlyItself) {
  testing::Station s = LoadStation();
  // A Ref turns false once its object is destroyed, so it can be tested safely after the frame in
  // which the duplicates remove themselves.
  Ref<GameObject> tickets = engine->CreateObject("MoreTickets");
  tickets->AddComponent<TicketManager>();
  Ref<GameObject> bank = engine->CreateObject("MoreBank");
  bank->AddComponent<Salvadanaio>();
  StepFrames(1);
  EXPECT_EQ(TicketManager::Instance, s.tickets);
  EXPECT_EQ(Salvadanaio::Instance, s.bank);
  EXPECT_FALSE(tickets);
  ASSERT_TRUE(bank);
  // The bank's object survives and only the component is gone, so other components on the same
  // object would be kept. The ticket manager takes its whole object with it.
  EXPECT_EQ(bank->GetComponent<Salvadanaio>(), nullptr);
}

TEST_F(GameManagerTest, DontDestroyKeepsItsListedObjectsAcrossALoad) {
  GameObject* music = nullptr;
  GameObject* banner = nullptr;
  LoadStation([&](Engine& e, testing::Station&) {
    music = e.CreateObject("Music");
    banner = e.CreateObject("Banner");
    e.CreateObject("Keeper")->AddComponent<DontDestroy>()->Objects = {music};
  });
  // Refs are taken before the load because the plain pointer to the banner would dangle once its
  // scene is unloaded.
  Ref<GameObject> kept = music, dropped = banner;
  engine->RegisterScene("Other", [](Engine&, Scene&) {});
  engine->LoadScene("Other");
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
}

TEST_F(GameManagerTest, TheFirstShopAchievementIsReportedOnlyWhenSignedIn) {
  testing::Station s = LoadStation();
  auto& games = engine->Get<Services>().Use(std::make_unique<FakeGamesService>());
  games.authenticated = true;
  s.game->GiveFirstShopAchievment();  // no sign-in component in the scene
  bool signedIn = false;
  // The question is answered through the bool reference. The lambda reads signedIn at call time,
  // so flipping the variable later changes the answer without a new subscription.
  Event<bool&>::Subscription signIn(GameManager::OnAskAuthenticationDone, [&](bool& done) { done = signedIn; });
  s.game->GiveFirstShopAchievment();
  EXPECT_TRUE(games.reports.empty());
  signedIn = true;
  s.game->GiveFirstShopAchievment();
  // Three calls were made in all: unanswered, answered no, answered yes. Only the last may leave a
  // report.
  ASSERT_EQ(games.reports.size(), 1u);
  EXPECT_EQ(games.reports[0].id, BuildSettings::FirstShopAchievementId());
  EXPECT_EQ(games.reports[0].percent, 100.0);
}

TEST_F(GameManagerTest, TheMakersPagesOpenInTheBrowser) {
  testing::Station s = LoadStation();
  auto& browser = engine->Get<Services>().Use(std::make_unique<FakeWebBrowser>());
  s.game->OpenFeedbackUrl();
  s.game->OpenPrivacyUrl();
  ASSERT_EQ(browser.opened.size(), 2u);
  EXPECT_TRUE(browser.opened[0].ends_with("/about-us/"));
  EXPECT_TRUE(browser.opened[1].ends_with("/privacy/"));
}

}  // namespace
}  // namespace ws
