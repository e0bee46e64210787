// A run's frame loop: bounds, game time on the wall clock, pacing, and quitting on a signal.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>

#include "app/session.h"
#include "app/signals.h"
#include "platform/base/data_folder.h"
#include "platform/base/localization.h"
#include "platform/base/log.h"
#include "platform/services/games_service.h"
#include "platform/services/services.h"
#include "platform/time/clock.h"
#include "platform/ui/screen.h"
#include "support/engine_fixture.h"

namespace ws::app {
namespace {

// Counts quit hooks in a static, so the tally can be read without a pointer to the component
// inside the engine. Being shared by the whole process, it has to be zeroed before each test.
class QuitProbe : public Component {
 public:
  static inline int quits = 0;
  void OnApplicationQuit() override { ++quits; }
};

// Options for a run bounded by its frame count alone; tests that need a time bound raise the count
// far out of reach and set `seconds`.
Options Headless(int frames) {
  Options o;
  o.headless = true;
  o.frames = frames;
  o.speed = 0;
  o.scene = "Probe";
  return o;
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    QuitProbe::quits = 0;
    // The request lives outside any Session, so one left over from an earlier test would end the
    // next run early.
    ClearTerminationRequest();
  }
  void TearDown() override {
    ClearTerminationRequest();
    Log::SetEcho(true);
  }
  // Registration has to come before LoadStartScene, which looks for the scene named in the
  // options. The check is an EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  std::unique_ptr<Session> Start(const Options& o) {
    auto s = std::make_unique<Session>(o, /*simulatedClock=*/true);
    s->engine().RegisterScene("Probe", [](Engine& e, Scene&) { e.CreateObject("Probe")->AddComponent<QuitProbe>(); });
    std::ostringstream err;
    EXPECT_TRUE(s->LoadStartScene(err)) << err.str();
    return s;
  }
};

// At 60 frames a second, 120 frames make 2.0 seconds, which DateTime::Now() must show however
// quickly the loop really ran.
TEST_F(SessionTest, HeadlessRunStopsAtItsBoundAndTheWallClockFollowsGameTime) {
  auto s = Start(Headless(120));
  const DateTime begin = DateTime::Now();
  EXPECT_EQ(s->RunHeadless(), 120u);
  EXPECT_NEAR((DateTime::Now() - begin).TotalSeconds(), 2.0, 1e-3);
  s->Finish();
  EXPECT_EQ(QuitProbe::quits, 1);
}

// 1.5 seconds × 60 frames gives 90, long before the frame bound.
TEST_F(SessionTest, SecondsBoundCountsGameTime) {
  Options o = Headless(100000);
  o.seconds = 1.5;
  auto s = Start(o);
  EXPECT_EQ(s->RunHeadless(), 90u);
}

// 30 seconds in steps of a third of a second take 90 frames, where ordinary frames would need
// 1800.
TEST_F(SessionTest, LongerFramesPassGameTimeInFewerFramesAndTheWallClockFollows) {
  Options o = Headless(100000);
  o.seconds = 30;
  auto s = Start(o);
  const DateTime begin = DateTime::Now();
  s->SetFrameSeconds(1.0f);  // the engine cuts a frame to a third of a second
  EXPECT_EQ(s->RunHeadless(), 90u);
  EXPECT_NEAR((DateTime::Now() - begin).TotalSeconds(), 30.0, 1e-3);
}

TEST_F(SessionTest, SpeedPacesGameTimeAgainstRealTime) {
  Options o = Headless(30);  // half a second of game time
  o.speed = 10;
  auto s = Start(o);
  const auto t0 = std::chrono::steady_clock::now();
  s->RunHeadless();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // Half a second at speed 10 should last 0.05 s; a tenth is allowed for timer slack. There is no
  // upper bound, since a busy machine may take longer.
  EXPECT_GE(wall, 0.5 / 10 * 0.9);
}

TEST_F(SessionTest, TerminationSignalQuitsThroughTheQuitHooks) {
  auto s = Start(Headless(1000));
  uint64_t frames = s->RunHeadless([&] {
    // raise() returns only after the handler has run, and the callback still answers true, so the
    // signal alone ends the loop at frame 3.
    if (s->framesRun() == 3) std::raise(SIGTERM);
    return true;
  });
  EXPECT_EQ(frames, 3u);
  EXPECT_TRUE(s->engine().quitRequested());
  // Checked before Finish(), which shows that the loop itself ran the hooks.
  EXPECT_EQ(QuitProbe::quits, 1);
  s->Finish();  // a second quit runs no hook twice
  EXPECT_EQ(QuitProbe::quits, 1);
}

TEST_F(SessionTest, SaveDirAndLanguageReachTheEngine) {
  ws::testing::TempDir dir;
  Options o = Headless(1);
  // Neither level exists yet, so PrepareDataFolder has to create both.
  o.saveDir = (dir.path() / "nested" / "saves").string();
  o.lang = "it";
  Session s(o, true);
  std::ostringstream err;
  EXPECT_TRUE(s.PrepareDataFolder(err)) << err.str();
  EXPECT_TRUE(std::filesystem::is_directory(o.saveDir));
  EXPECT_EQ(s.engine().Get<DataFolder>().path(), o.saveDir);
  EXPECT_EQ(s.engine().Get<Localization>().language(), "it");
}

TEST_F(SessionTest, TheLanguageChosenInTheSettingsStartsTheGameUnlessTheCommandLineNamesOne) {
  ws::testing::TempDir dir;
  { std::ofstream(dir.path() / "SettingsSaveFile.json") << R"({"Language": "it"})"; }
  Options o = Headless(1);
  o.saveDir = dir.path().string();
  // Each Session is a temporary destroyed at the end of its statement, so the two never hold the
  // folder together.
  EXPECT_EQ(Session(o, true).engine().Get<Localization>().language(), "it");
  o.lang = "en";
  EXPECT_EQ(Session(o, true).engine().Get<Localization>().language(), "en");
}

TEST_F(SessionTest, ASimulatedNotchStaysOutOfTheSafeAreaAfterAResizeAndASignInCanBeRefused) {
  Options o = Headless(1);
  o.width = 1000;
  o.height = 500;
  o.safeArea = {.left = 60, .top = 10, .right = 0, .bottom = 20};
  o.refuseSignIn = true;
  Session s(o, true);
  Screen& screen = s.engine().Get<Screen>();
  // The origin is bottom-left, so y is the bottom inset: width 1000 − 60 − 0 = 940, height 500 −
  // 10 − 20 = 470.
  EXPECT_EQ(screen.safeAreaPx, (Rect{60, 20, 940, 470}));
  screen.SetSize(800, 400);  // the window was resized
  EXPECT_EQ(screen.safeAreaPx, (Rect{60, 20, 740, 370}));
  auto* games = dynamic_cast<LocalGamesService*>(&s.engine().Get<Services>().gamesService());
  ASSERT_NE(games, nullptr);
  EXPECT_TRUE(games->refuseSignIn);
}

TEST_F(SessionTest, AnUnknownLanguageWarnsAndFallsBackToEnglish) {
  Options o = Headless(1);
  o.lang = "xx";
  // Must exist before the Session, whose constructor logs the warning.
  LogCapture log;
  Session s(o, true);
  EXPECT_EQ(s.engine().Get<Localization>().language(), "en");
  EXPECT_TRUE(log.Contains("xx")) << "the player is told";
}

TEST_F(SessionTest, AScreenshotWithoutASaveDirNeverTouchesThePlayersSaves) {
  Options o;
  o.screenshot = "shot.png";
  o.scene = "Probe";
  // Kept outside the inner block so the path outlives the Session, whose destruction removes the
  // folder.
  std::filesystem::path used;
  {
    Session s(o, true);
    used = s.engine().Get<DataFolder>().path();
    EXPECT_NE(used, DataFolder::Default());
    EXPECT_TRUE(std::filesystem::is_directory(used));
  }
  EXPECT_FALSE(std::filesystem::exists(used)) << "the run's own folder is gone with it";
}

}  // namespace
}  // namespace ws::app
