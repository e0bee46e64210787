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

// Every shop hired and decorated as far as its minigames go, so every minigame comes up; the
// bot plays until each registered minigame has been played and none is on screen.
TEST_F(AutoplayMinigames, TheBotPlaysEveryRegisteredMinigameAndCountsEachScene) {
  testing::WritePlayedSave(dataDir.path());  // tickets for the three trains
  ASSERT_NO_FATAL_FAILURE(testing::LoadShippedStation(*engine));
  testing::OpenEveryShopAndMinigame(*engine);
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
  // The claw machine pays its prizes into the purse itself; the report says what it paid.
  const AutoplayReport::Minigame& claw = report.minigames.at("Claw Machine");
  ASSERT_GT(claw.won, 0);
  int64_t paid = 0;
  for (const auto& [kind, amount] : claw.paid) paid += amount;
  EXPECT_GT(paid, 0);
  EXPECT_EQ(json["minigames"]["Claw Machine"]["paid"].size(), claw.paid.size());
}

// Every decision wrong: the claw drops where it meets nothing, and the bot leaves through the
// leave control, which ends and unloads the scene within a frame; the visit still counts, lost.
TEST_F(AutoplayMinigames, AVisitEndedThroughTheLeaveControlCountsAsALoss) {
  testing::WritePlayedSave(dataDir.path());  // past the tutorial, which would empty the purse
  ASSERT_NO_FATAL_FAILURE(testing::LoadShippedStation(*engine));
  EconomyManager::Instance->CurrentGems = 1000;
  AutoplayBot bot(*engine, 40, 3);
  bot.mistakeRate = 1;
  auto clawDone = [&] {
    const AutoplayReport::Minigame& m = bot.report().minigames.at("Claw Machine");
    return m.played > 0 && m.won + m.lost == m.played;
  };
  for (int frame = 0; frame < 60 * 60 * 60 && !bot.Done() && !clawDone(); ++frame) {
    StepFrames(1);
    bot.AfterFrame();
  }
  ASSERT_TRUE(clawDone()) << bot.report().ToJson();
  const AutoplayReport::Minigame& claw = bot.report().minigames.at("Claw Machine");
  EXPECT_EQ(claw.lost, claw.played);
  EXPECT_TRUE(claw.paid.empty());
}

}  // namespace
}  // namespace ws
