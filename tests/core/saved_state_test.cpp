// What the core keeps across a restart: the records' names and write order, reading a record
// written by another version, and the moments that save.
#include <map>
#include <string>
#include <vector>

#include "core/idle_counter.h"
#include "core_fixture.h"

namespace ws {
namespace {

using nlohmann::json;

class SavedStateTest : public testing::CoreTest {
 protected:
  testing::Station LoadWithPurse() {
    return LoadStation([](Engine& e, testing::Station&) { e.CreateObject("IdlePurse")->AddComponent<IdleCounter>(); });
  }
  static std::vector<std::string> Names(const json& record) {
    std::vector<std::string> names;
    for (const json& p : record) names.push_back(p[0]);
    return names;
  }
};

TEST_F(SavedStateTest, EachManagerWritesItsPropertiesInOrder) {
  LoadWithPurse();
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  const std::map<std::string, std::vector<std::string>> expected = {
      {"GameManager",
       {"TrainLevel", "TotalTrainCompletedAd", "PizzaMinigame1TutDone", "IceMinigame2TutDone", "IceMinigame3TutDone"}},
      {"EconomyManager", {"CurrentCoins", "CurrentGems"}},
      {"TicketManager", {"MaxTickets", "CurrentTickets", "nextEnergyTime", "lastPauseTime"}},
      {"IdleCounter", {"CurrentCoins", "nextEnergyTime"}},
      {"TutorialManager", {"TutorialDone"}},
  };
  for (const auto& [kind, names] : expected) EXPECT_EQ(Names(RecordOf(kind)), names) << kind;
  EXPECT_TRUE(RecordOf("Salvadanaio").is_null());  // a train's earnings are not kept
}

TEST_F(SavedStateTest, ARecordFromAnotherVersionRestoresWhatItKnows) {
  LoadStation();
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  // Another version wrote a property of its own before "TrainLevel", and kept no gems.
  json doc = ReadSave();
  for (auto& [identity, kinds] : doc["records"].items()) {
    if (kinds.contains("GameManager")) {
      json& record = kinds["GameManager"];
      record = json::array({Property("BonusStars", "int32", 7), Property("TrainLevel", "int32", 3),
                            Property("SFXOn", "bool", false), Property("IceMinigame3TutDone", "bool", true)});
    }
    if (kinds.contains("EconomyManager")) kinds["EconomyManager"] = json::array({Property("CurrentCoins", "int32", 12)});
  }
  std::ofstream(savePath()) << doc.dump();

  Restart(DateTime::FromParts(2026, 3, 1, 10, 0));
  testing::Station s = LoadStation([](Engine&, testing::Station& st) { st.economy->CurrentGems = 9; });
  EXPECT_EQ(s.game->TrainLevel, 3);
  EXPECT_TRUE(s.game->IceMinigame3TutDone);
  EXPECT_FALSE(s.game->PizzaMinigame1TutDone);
  EXPECT_TRUE(s.game->SFXOn);  // the audio flags live in the settings file only
  EXPECT_EQ(s.economy->CurrentCoins, 12);
  EXPECT_EQ(s.economy->CurrentGems, 9);  // missing from the record: the scene's value stays
}

TEST_F(SavedStateTest, OnlyTheListedMomentsSave) {
  testing::Station s = LoadWithPurse();
  s.economy->AddCoins(50);
  s.economy->RemoveGems(3);
  s.bank->AggiungiGuadagno(20);
  s.tickets->AddTickets(2);
  EXPECT_FALSE(std::filesystem::exists(savePath()));

  s.game->IncreaseTrainLevel();
  EXPECT_EQ(RecordOf("GameManager")[0], Property("TrainLevel", "int32", 1));
  EXPECT_EQ(RecordOf("EconomyManager")[0], Property("CurrentCoins", "int32", 50));

  s.tickets->RemoveAllTickets();
  EXPECT_EQ(RecordOf("TicketManager")[1], Property("CurrentTickets", "int32", 0));
}

}  // namespace
}  // namespace ws
