// A run of the bot as the autoplay mode drives it: out of tickets it watches the popup's
// advertisement for one, and when it skips that it waits for the next in long frames of
// simulated time (the clock follows); a run that falls short says why in one line; the bot
// looks at each new object once instead of walking the scene every frame.
#include <gmock/gmock.h>

#include <string>
#include <unordered_set>

#include "autoplay/autoplay_run.h"
#include "core/ticket_manager.h"
#include "platform/objects/game_object.h"
#include "station/station_manager.h"
#include "support/engine_fixture.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class AutoplayRunTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    testing::WritePlayedSave(dataDir.path());  // the ordinary station, past the tutorial
    ASSERT_NO_FATAL_FAILURE(testing::LoadShippedStation(*engine));
    StepFrames(2);  // the counters start
  }
  /// Drives the run as the autoplay mode does; returns the frames stepped.
  int Drive(AutoplayRun& run) {
    int frames = 0;
    do {
      engine->Step(run.FrameSeconds());
      ++frames;
    } while (run.AfterFrame());
    run.Finish();
    return frames;
  }
};

TEST_F(AutoplayRunTest, OutOfTicketsTheBotWatchesThePopupsAdvertisementAndElseWaitsInLongFramesAsTheClockFollows) {
  struct Case {
    const char* name;
    double skipShare;
    int watched, skipped, waits;
  };
  const Case cases[] = {{"the advertisement is watched", 0, 1, 0, 0}, {"the advertisement is skipped", 1, 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine->LoadScene("Main 1");
    StepFrames(2);
    TicketManager::Instance->CurrentTickets = 0;
    const DateTime start = clock->Now();
    AutoplayRun run(*engine, 1, 1);
    run.bot().mistakeRate = 0;
    run.bot().ads().skipShare = c.skipShare;
    const int frames = Drive(run);

    const AutoplayReport& r = run.bot().report();
    EXPECT_EQ(run.Failure(), "");
    EXPECT_EQ(r.trains_completed, 1);
    EXPECT_EQ(r.rewarded_completed, c.watched);
    EXPECT_EQ(r.rewarded_skipped, c.skipped);
    EXPECT_EQ(r.ticket_waits, c.waits);
    EXPECT_GE((clock->Now() - start).TotalSeconds(), run.simSeconds() - 0.01);
    EXPECT_LT(run.playSeconds(), AutoplayRun::PlayLimit(1));
    if (c.waits == 0) {
      EXPECT_EQ(r.ticket_wait_seconds, 0);
      continue;
    }
    // The ticket was due half an hour after the counter left its maximum.
    EXPECT_GT(r.ticket_wait_seconds, TicketManager::kMinutesPerTicket * 60 - 10);
    EXPECT_LE(r.ticket_wait_seconds, TicketManager::kMinutesPerTicket * 60 + 1);
    EXPECT_GE((clock->Now() - start).TotalSeconds(), r.ticket_wait_seconds);
    // Frames of 1/60 s would have taken 60 a second of the wait.
    EXPECT_LT(frames, r.ticket_wait_seconds * 10 + run.playSeconds() * 61);
  }
}

TEST_F(AutoplayRunTest, ARunThatFallsShortSaysWhyInOneLine) {
  struct Case {
    const char* name;
    void (*spoil)();
    const char* why;
    const char* waitingFor;
  };
  const Case cases[] = {
      {"tickets stop coming",
       [] {
         TicketManager::Instance->CurrentTickets = 0;
         TicketManager::Instance->SetEnabled(false);
       },
       "no ticket came in 3600 s of waiting", "waiting for a ticket"},
      {"the call-a-train button is gone", [] { StationManager::Instance->TrainStationCanvas->SetActive(false); },
       "the bot found nothing to do for 900 s of play", "waiting for the call-a-train button"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine->LoadScene("Main 1");
    StepFrames(2);
    c.spoil();
    AutoplayRun run(*engine, 1, 1);
    Drive(run);
    const std::string failure = run.Failure();
    EXPECT_THAT(failure, HasSubstr(c.why));
    EXPECT_THAT(failure, HasSubstr("after 0 of 1 trains"));
    EXPECT_THAT(failure, HasSubstr(c.waitingFor));
    EXPECT_THAT(failure, Not(HasSubstr("\n")));
  }
}

TEST_F(AutoplayRunTest, TheBotLooksAtEachNewObjectOnceAndWalksTheScreensOnlyWhenTheStationLoads) {
  AutoplayRun run(*engine, 2, 1);
  run.bot().mistakeRate = 0;
  const StationView& view = run.bot().view();
  const uint64_t walks = view.refreshes();
  std::unordered_set<uint64_t> objects;  // every object alive at the end of a frame
  bool restarted = false;
  do {
    engine->Step(run.FrameSeconds());
    for (const auto& o : engine->objects()) objects.insert(o->GetInstanceID());
    if (!restarted && run.bot().report().trains_completed == 1) {
      EXPECT_EQ(view.refreshes(), walks) << "a minigame's scene leaves the station's screens as they were";
      // A restart: the station is built again, and the bot plays on with its new screens.
      restarted = true;
      engine->LoadScene("Main 1");
      for (const auto& o : engine->objects()) objects.insert(o->GetInstanceID());
    }
  } while (run.AfterFrame());
  run.Finish();
  const AutoplayReport& r = run.bot().report();
  ASSERT_EQ(run.Failure(), "") << r.ToJson();
  EXPECT_EQ(r.trains_completed, 2);
  int visits = 0;
  for (const auto& [scene, m] : r.minigames) visits += m.played;
  EXPECT_GE(visits, 2);
  EXPECT_GT(view.refreshes(), walks);
  EXPECT_EQ(view.objectsSeen(), objects.size()) << "each object once, at the end of the frame that made it";
}

}  // namespace
}  // namespace ws
