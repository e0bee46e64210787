// Hello, autoplay: the bot that plays the shipped station. After every frame it looks at the
// screen and feeds the next tap or drag through the engine's Input, as a player's finger
// would; it never calls the game's operations. It checks the game's invariants as it goes and
// keeps the numbers of the run for its report (whistlestop --headless --autoplay prints it).
#include <string>

#include <nlohmann/json.hpp>

#include "autoplay/autoplay_bot.h"
#include "core/ticket_manager.h"
#include "support/engine_fixture.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

using HelloAutoplay = testing::EngineTest;

TEST_F(HelloAutoplay, TheBotCallsATrainAndServesACustomerThroughTapsAlone) {
  ASSERT_NO_FATAL_FAILURE(testing::LoadShippedStation(*engine));
  const int32_t tickets = TicketManager::Instance->CurrentTickets;

  AutoplayBot bot(*engine, 1, 1);
  bot.mistakeRate = 0;
  auto playUntil = [&](auto done, float seconds) {
    for (float t = 0; t < seconds && !done(); t += kFrame) {
      StepFrames(1);
      bot.AfterFrame();
    }
    return done();
  };
  ASSERT_TRUE(playUntil([&] { return engine->Find("Train(Clone)") != nullptr; }, 10));
  EXPECT_EQ(TicketManager::Instance->CurrentTickets, tickets - 1);
  ASSERT_TRUE(playUntil([&] { return bot.report().customers_served >= 1; }, 120)) << bot.Finish().ToJson();

  const AutoplayReport& report = bot.Finish();
  EXPECT_GE(report.minigames_won, 1);
  EXPECT_EQ(report.trains_completed, 0);  // the train is still at the station
  EXPECT_TRUE(report.invariant_violations.empty()) << report.ToJson();
  const nlohmann::json json = nlohmann::json::parse(report.ToJson());
  EXPECT_EQ(json["customers_served"], report.customers_served);
}

}  // namespace
}  // namespace ws
