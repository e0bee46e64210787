// Hello, autoplay: the bot that plays the shipped station. After every frame it looks at the
// screen and feeds the next tap or drag through the engine's Input, as a player's finger
// would; it never calls the game's operations. It checks the game's invariants as it goes and
// keeps the numbers of the run for its report (whistlestop --headless --autoplay prints it).
// A new game's bot plays the captain's tutorial first, through the same taps.
#include <string>

#include <nlohmann/json.hpp>

#include "autoplay/autoplay_bot.h"
#include "core/ticket_manager.h"
#include "support/engine_fixture.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

class HelloAutoplay : public testing::EngineTest {
 protected:
  /// Frames of play, the bot acting after each, until `done` or `seconds` have passed.
  template <typename Done>
  bool PlayUntil(AutoplayBot& bot, Done done, float seconds) {
    for (float t = 0; t < seconds && !done(); t += kFrame) {
      StepFrames(1);
      bot.AfterFrame();
    }
    return done();
  }
};

TEST_F(HelloAutoplay, TheBotCallsATrainAndServesACustomerThroughTapsAlone) {
  testing::WritePlayedSave(dataDir.path());
  ASSERT_NO_FATAL_FAILURE(testing::LoadShippedStation(*engine));
  const int32_t tickets = TicketManager::Instance->CurrentTickets;

  AutoplayBot bot(*engine, 1, 1);
  bot.mistakeRate = 0;
  auto playUntil = [&](auto done, float seconds) { return PlayUntil(bot, done, seconds); };
  ASSERT_TRUE(playUntil([&] { return engine->Find("Train(Clone)") != nullptr; }, 10));
  EXPECT_EQ(TicketManager::Instance->CurrentTickets, tickets - 1);
  ASSERT_TRUE(playUntil([&] { return bot.report().customers_served >= 1; }, 120)) << bot.Finish().ToJson();

  const AutoplayReport& report = bot.Finish();
  EXPECT_GE(report.minigames_won, 1);
  EXPECT_EQ(report.trains_completed, 0);  // the train is still at the station
  EXPECT_TRUE(report.invariant_violations.empty()) << report.ToJson();
  const nlohmann::json json = nlohmann::json::parse(report.ToJson());
  EXPECT_EQ(json["customers_served"], report.customers_served);
  EXPECT_EQ(json["tutorial_done"], true);
}

TEST_F(HelloAutoplay, OnANewGameTheBotPlaysTheCaptainsTutorialThenTheOrdinaryTrains) {
  ASSERT_NO_FATAL_FAILURE(testing::LoadShippedStation(*engine));
  AutoplayBot bot(*engine, 1, 1);
  bot.mistakeRate = 0;
  ASSERT_TRUE(PlayUntil(bot, [&] { return engine->Find("Tutorial Train(Clone)") != nullptr; }, 10));
  EXPECT_EQ(TicketManager::Instance->CurrentTickets, 0) << "the first train is free";
  EXPECT_FALSE(bot.Finish().tutorial_done);

  ASSERT_TRUE(PlayUntil(bot, [&] { return bot.Done(); }, 600)) << bot.Finish().ToJson();
  const AutoplayReport& report = bot.Finish();
  EXPECT_TRUE(report.tutorial_done) << report.ToJson();
  EXPECT_GE(report.train_level, 2);
  EXPECT_GE(report.customers_served, 2) << "the tutorial's customer, then an ordinary train's";
  EXPECT_TRUE(report.invariant_violations.empty()) << report.ToJson();
  EXPECT_EQ(nlohmann::json::parse(report.ToJson())["tutorial_done"], true);
}

}  // namespace
}  // namespace ws
