// Saved values the real station cannot play with (out of range, of the wrong type, naming
// scenes that are no minigame) are brought back into range on load, each logged with its field,
// and the save as it was read is kept beside it once.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "core/ticket_manager.h"
#include "platform/objects/game_object.h"
#include "platform/save/save_store.h"
#include "real_game.h"
#include "scenes/content.h"
#include "shops/shop_state.h"

namespace ws {
namespace {

using nlohmann::json;

class SavedValuesTest : public testing::RealGameTest {
 protected:
  std::filesystem::path savePath() const { return dataDir.path() / "autosave.json"; }
  std::vector<std::filesystem::path> Originals() const {
    std::vector<std::filesystem::path> out;
    for (auto& f : std::filesystem::directory_iterator(dataDir.path()))
      if (f.path().filename().string().rfind("autosave.json.original-", 0) == 0) out.push_back(f.path());
    return out;
  }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  ShopState* Shop(const char* name) {
    for (ShopState* s : engine->FindObjectsOfType<ShopState>(true))
      if (s->gameObject()->name == name) return s;
    return nullptr;
  }
  static json P(const char* name, const char* type, json value) { return json::array({name, type, std::move(value)}); }
};

TEST_F(SavedValuesTest, ValuesOutOfRangeAreBroughtBackLoggedAndTheSaveAsReadIsKeptOnce) {
  json records;
  records["Main 1/TutorialManager"]["TutorialManager"] = json::array({P("TutorialDone", "bool", true)});
  records["DontDestroyOnLoad/GameManager"]["GameManager"] = json::array({P("TrainLevel", "int32", 99)});
  records["Main 1/TicketManager"]["TicketManager"] =
      json::array({P("MaxTickets", "int32", -7), P("CurrentTickets", "int32", -3)});
  records["Main 1/EconomyManager"]["EconomyManager"] =
      json::array({P("CurrentCoins", "int32", -50), P("CurrentGems", "string", "1111")});
  records["Main 1/Shops/Pizzeria"]["ShopState"] =
      json::array({P("SceneNames", "string[]", {"Main 1", "Nowhere"}), P("ShopLevel", "int32", 0),
                   P("ShopEarnings", "int32", -5)});
  records["Main 1/Shops/Gelateria"]["ShopState"] = json::array({P("SceneNames", "string[]", json::array())});
  const std::string written = json({{"format", SaveStore::kFormat}, {"version", 1}, {"records", records}}).dump();
  std::ofstream(savePath()) << written;

  Start();
  StepFrames(1);
  EXPECT_EQ(GameManager::Instance->TrainLevel, 4);
  EXPECT_EQ(TicketManager::Instance->GetMaxTickets(), 1);
  EXPECT_EQ(TicketManager::Instance->CurrentTickets, 1);  // from 0, the catch-up reaches the maximum
  EXPECT_EQ(EconomyManager::Instance->CurrentCoins, -50);  // a debt is a legal purse
  EXPECT_EQ(EconomyManager::Instance->CurrentGems, 0);  // a new purse
  // Both lists lost every saved name and are the shop's own from the data file again.
  const std::vector<std::string>& pizza = content::Current().station.shops.front().scenes;
  EXPECT_EQ(Shop("Pizzeria")->SceneNames, pizza);
  EXPECT_EQ(Shop("Pizzeria")->ShopLevel, 1);
  EXPECT_EQ(Shop("Pizzeria")->ShopEarnings, 0);
  EXPECT_EQ(Shop("Gelateria")->SceneNames, content::Current().station.shops.at(1).scenes);
  for (const char* field : {"'TrainLevel'", "'MaxTickets'", "'CurrentTickets'", "'CurrentGems'", "'SceneNames'",
                            "'ShopLevel'", "'ShopEarnings'"})
    EXPECT_TRUE(log.Contains(field)) << field;
  EXPECT_FALSE(log.Contains("'CurrentCoins'"));
  ASSERT_EQ(Originals().size(), 1u);
  EXPECT_EQ(Read(Originals()[0]), written);

  // The repaired values are what the game saves; the next start has nothing to repair.
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  log.lines.clear();
  Restart();
  StepFrames(1);
  EXPECT_EQ(GameManager::Instance->TrainLevel, 4);
  EXPECT_EQ(Shop("Pizzeria")->SceneNames, pizza);
  EXPECT_FALSE(log.Contains("Saved field"));
  EXPECT_EQ(Originals().size(), 1u);
}

}  // namespace
}  // namespace ws
