// The bot plays every registered minigame through its strategy, and its report counts each
// scene's visits and how they ended.
#include <string>

#include <nlohmann/json.hpp>

#include "autoplay/autoplay_bot.h"
#include "core/economy_manager.h"
#include "minigames/kit/shipped_minigames.h"
#include "support/engine_fixture.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

using AutoplayMinigames = testing::EngineTest;

// Gems enough to hire every shop, so every shop's minigames come up; the bot plays until each
// registered minigame has been played and none is on screen.
TEST_F(AutoplayMinigames, TheBotPlaysEveryRegisteredMinigameAndCountsEachScene) {
  ASSERT_NO_FATAL_FAILURE(testing::LoadShippedStation(*engine));
  EconomyManager::Instance->CurrentGems = 1000;
  AutoplayBot bot(*engine, 40, 7);
  bot.mistakeRate = 0;
  auto everyOneDone = [&] {
    for (const MinigameRegistration& minigame : ShippedMinigames().all()) {
      const AutoplayReport::Minigame& m = bot.report().minigames.at(minigame.scene);
      if (m.played == 0 || m.won + m.lost != m.played) return false;
    }
    return true;
  };
  for (int frame = 0; frame < 60 * 60 * 60 && !bot.Done() && !everyOneDone(); ++frame) {
    StepFrames(1);
    bot.AfterFrame();
  }
  const AutoplayReport& report = bot.Finish();
  ASSERT_TRUE(everyOneDone()) << report.ToJson();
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
