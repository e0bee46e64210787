// Sign-in and the first-shop achievement, and the connectivity check, over fakes the tests
// answer (and the local games service refusing as a build or the command line asks).
#include <gtest/gtest.h>

#include <memory>

#include "core/core_fixture.h"
#include "platform/services/build_settings.h"
#include "platform/services/connectivity.h"
#include "platform/services/games_service.h"
#include "platform/services/services.h"
#include "services/games_service_sign_in.h"
#include "services/internet_checker.h"

namespace ws {
namespace {

// Two fixtures cover the sign-in and the internet check, each against a replaceable service taken
// from the engine's Services. For the sign-in, a test registers a games service, loads the
// station, answers the waiting request and looks at `IsAuthenticationDone` and the reported
// achievements. For the internet check, `Check` loads a scene holding the checker, and the outcome
// is read from the lines it logs. In both, the service must be registered and configured before
// the scene loads, because the components turn to it as they start.
class SignInTest : public testing::CoreTest {
 protected:
  testing::Station Start() {
    return LoadStation([&](Engine& e, testing::Station&) {
      signIn = e.CreateObject("GamesServiceSignIn")->AddComponent<GamesServiceSignIn>();
    });
  }
  GamesServiceSignIn* signIn = nullptr;
};

TEST_F(SignInTest, SignedInAtStartTheFirstShopIsReportedAtOneHundred) {
  auto& games = engine->Get<Services>().Use(std::make_unique<FakeGamesService>());
  testing::Station s = Start();
  EXPECT_TRUE(games.activated);
  // One request is already waiting when `Start` returns, with no frame stepped. It stays open
  // until `Answer`, which is why authentication is still false on the next line.
  EXPECT_EQ(games.waiting(), 1u);
  EXPECT_FALSE(signIn->IsAuthenticationDone);
  games.Answer(SignInStatus::Success);
  EXPECT_TRUE(signIn->IsAuthenticationDone);
  s.game->GiveFirstShopAchievment();
  ASSERT_EQ(games.reports.size(), 1u);
  EXPECT_EQ(games.reports[0].id, BuildSettings::FirstShopAchievementId());
  EXPECT_EQ(games.reports[0].percent, 100.0);

  signIn->LoginGamesService();  // a later sign-in that fails signs the player out
  games.Answer(SignInStatus::InternalError);
  EXPECT_FALSE(signIn->IsAuthenticationDone);
}

TEST_F(SignInTest, SignedOutAtTheHireNothingIsReportedNowOrAfterALaterSignIn) {
  auto& games = engine->Get<Services>().Use(std::make_unique<FakeGamesService>());
  testing::Station s = Start();
  games.Answer(SignInStatus::Canceled);
  // The hire happens while signed out, so its report is dropped and not queued. The later sign-in
  // and the two extra frames give a queued report the chance to show up.
  s.game->GiveFirstShopAchievment();
  signIn->LoginGamesService();
  games.Answer(SignInStatus::Success);
  ASSERT_TRUE(signIn->IsAuthenticationDone);
  StepFrames(2);
  EXPECT_TRUE(games.reports.empty());
}

TEST_F(SignInTest, TheLocalServiceSignsInItsProfileUnlessTheSignInIsRefused) {
  for (bool refuse : {false, true}) {
    auto& games = engine->Get<Services>().Use(std::make_unique<LocalGamesService>(dataDir.path()));
    // Must be set before `Start`, since the sign-in is requested while the station loads.
    games.refuseSignIn = refuse;
    testing::Station s = Start();
    // Unlike the fake, the local service is not answered by the test; its result is expected after
    // a frame. The achievement below gets a frame for the same reason.
    StepFrames(1);
    EXPECT_EQ(signIn->IsAuthenticationDone, !refuse);
    s.game->GiveFirstShopAchievment();
    StepFrames(1);
    EXPECT_EQ(games.achievements().count(BuildSettings::FirstShopAchievementId()), refuse ? 0u : 1u);
    // The first round records the achievement in this file. Left in place, it could be read by the
    // second round's service, which has to end with a count of 0.
    std::filesystem::remove(dataDir.path() / "games_service.json");
    Restart(DateTime::FromParts(2026, 3, 1, 10, 0));
  }
}

// Runs the checker in a scene of its own, with a fake network whose reachability and ping replies
// the test decides.
class InternetCheckerTest : public testing::EngineTest {
 protected:
  InternetChecker* Check(NetworkReachability reach) {
    // Each call installs a new fake, so `pings` starts empty and `net` points to the current one.
    // Pointers kept from an earlier call should not be used afterwards.
    net = &engine->Get<Services>().Use(std::make_unique<FakeConnectivity>());
    net->reachability = reach;
    // A negative index means the scene is not registered yet. Tests call `Check` several times on
    // one engine, so registration happens once while the load below repeats and stores a new
    // checker in `checker_`.
    if (engine->BuildIndexOf("Main 1") < 0)
      engine->RegisterScene("Main 1", [this](Engine& e, Scene&) {
        checker_ = e.CreateObject("InternetChecker")->AddComponent<InternetChecker>();
      });
    engine->LoadScene("Main 1");
    StepFrames(1);
    return checker_;
  }
  FakeConnectivity* net = nullptr;

 private:
  InternetChecker* checker_ = nullptr;
};

TEST_F(InternetCheckerTest, WithoutALocalNetworkNoPingIsSentAndThereIsNoInternet) {
  // Carrier data is treated like no network at all: the checker reports no internet without
  // sending a ping.
  for (NetworkReachability reach : {NetworkReachability::ReachableViaCarrierDataNetwork, NetworkReachability::NotReachable}) {
    log.lines.clear();
    Check(reach);
    EXPECT_TRUE(net->pings.empty());
    EXPECT_EQ(log.Count(InternetChecker::kNotAvailableLine), 1u);
    EXPECT_FALSE(log.Contains(InternetChecker::kAvailableLine));
  }
}

TEST_F(InternetCheckerTest, OnALocalNetworkTheBuildsAddressIsPingedAndItsAnswerDecides) {
  struct Case {
    int replyMs;  ///< -1: no reply
    const char* line;
  };
  for (const Case& c : {Case{12, InternetChecker::kAvailableLine}, Case{-1, InternetChecker::kNotAvailableLine}}) {
    log.lines.clear();
    InternetChecker* checker = Check(NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_EQ(net->pings.size(), 1u);
    EXPECT_EQ(net->pings[0]->ip(), BuildSettings::PingAddress());
    // Still inside the waiting time, so neither line may be logged before the answer arrives.
    StepSeconds(1.5f);
    EXPECT_FALSE(log.Contains(InternetChecker::kAvailableLine) || log.Contains(InternetChecker::kNotAvailableLine));
    c.replyMs >= 0 ? net->pings[0]->Reply(c.replyMs) : net->pings[0]->NoReply();
    StepFrames(2);
    EXPECT_EQ(log.Count(c.line), 1u);
    EXPECT_EQ(checker->ping, nullptr) << "checked once per start";
  }
}

TEST_F(InternetCheckerTest, AReplyAfterTwoSecondsIsIgnored) {
  InternetChecker* checker = Check(NetworkReachability::ReachableViaLocalAreaNetwork);
  // Just past the waiting time, so the checker has given its verdict and let go of its ping.
  StepSeconds(InternetChecker::kWaitingTime + 0.05f);
  EXPECT_EQ(log.Count(InternetChecker::kNotAvailableLine), 1u);
  EXPECT_EQ(checker->ping, nullptr);
  // The fake still holds the ping, so a late reply can be delivered. It must not add a second
  // verdict to the log.
  net->pings[0]->Reply(2100);
  StepSeconds(1);
  EXPECT_FALSE(log.Contains(InternetChecker::kAvailableLine));
  EXPECT_EQ(log.Count(InternetChecker::kNotAvailableLine), 1u);
}

}  // namespace
}  // namespace ws
