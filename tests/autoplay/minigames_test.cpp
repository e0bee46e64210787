// The bot plays every registered minigame through its strategy, and its report counts each
// scene's visits and how they ended.
#include <string>

#include <nlohmann/json.hpp>

#include "autoplay/autoplay_bot.h"
#include "minigames/kit/shipped_minigames.h"
#include "support/engine_fixture.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

using AutoplayMinigames = testing::EngineTest;

TEST_F(AutoplayMinigames, TheBotPlaysEveryRegisteredMinigameAndCountsEachScene) {
  ASSERT_NO_FATAL_FAILURE(testing::LoadShippedStation(*engine));
  // Every shop hired and decorated as far as its minigames go: the minigames are what is tested.
  testing::OpenEveryShopAndMinigame(*engine);
  // Shops pick their minigame at random: ten trains on this seed reach every one.
  AutoplayBot bot(*engine, 10, 12);
  bot.mistakeRate = 0;
  for (int frame = 0; frame < 60 * 60 * 30 && !bot.Done(); ++frame) {
    StepFrames(1);
    bot.AfterFrame();
  }
  const AutoplayReport& report = bot.Finish();
  ASSERT_EQ(report.trains_completed, 10) << report.ToJson();
  ASSERT_EQ(report.minigames.size(), ShippedMinigames().all().size());
  int won = 0, lost = 0;
  for (const MinigameRegistration& minigame : ShippedMinigames().all()) {
    SCOPED_TRACE(minigame.scene);
    const AutoplayReport::Minigame& m = report.minigames.at(minigame.scene);
    EXPECT_GE(m.played, 1);
    EXPECT_EQ(m.won + m.lost, m.played);
    EXPECT_EQ(m.lost, 0) << "no mistakes asked for";
    won += m.won;
    lost += m.lost;
  }
  EXPECT_EQ(won, report.minigames_won);
  EXPECT_EQ(lost, report.minigames_lost);
  const nlohmann::json json = nlohmann::json::parse(report.ToJson());
  for (const MinigameRegistration& minigame : ShippedMinigames().all())
    EXPECT_EQ(json["minigames"][minigame.scene]["played"], report.minigames.at(minigame.scene).played);
}

}  // namespace
}  // namespace ws
