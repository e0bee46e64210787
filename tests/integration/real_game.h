// The game as it ships, for the tests of this folder: the content of data/ (read once per
// program), the registered scenes, the screen of the window, and a restart on the same folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/save/save_store.h"
#include "platform/ui/screen.h"
#include "scenes/content.h"
#include "scenes/front_scenes.h"
#include "support/engine_fixture.h"

namespace ws::testing {

/// Writes into `folder` the save of a player past the captain's tutorial (on the first
/// ordinary train) with this purse, for the tests of the game after it: a game without a save
/// plays the tutorial.
inline void WritePlayedSave(const std::filesystem::path& folder, int32_t coins = 120, int32_t gems = 4,
                            int32_t tickets = 20) {
  using nlohmann::json;
  auto field = [](const char* name, const char* type, json value) { return json::array({name, type, std::move(value)}); };
  json records;
  records["Main 1/TutorialManager"]["TutorialManager"] = json::array({field("TutorialDone", "bool", true)});
  records["DontDestroyOnLoad/GameManager"]["GameManager"] = json::array({field("TrainLevel", "int32", 2)});
  records["Main 1/EconomyManager"]["EconomyManager"] =
      json::array({field("CurrentCoins", "int32", coins), field("CurrentGems", "int32", gems)});
  records["Main 1/TicketManager"]["TicketManager"] = json::array({field("CurrentTickets", "int32", tickets)});
  std::ofstream(folder / "autosave.json")
      << json({{"format", SaveStore::kFormat}, {"version", SaveStore::kVersion}, {"records", records}}).dump();
}

class RealGameTest : public EngineTest {
 protected:
  /// Registers the game's scenes with the engine and loads `scene` ("Main 1" unless given).
  void Start(const std::string& scene = "Main 1") {
    if (!content::HasCurrent()) {
      std::string error;
      auto c = content::Load(content::DataFolder(), error);
      ASSERT_TRUE(c) << error;
      content::SetCurrent(std::move(*c));
    }
    engine->Get<Screen>().SetSize(1280, 720);
    scenes::RegisterGameScenes(*engine);
    ASSERT_TRUE(engine->LoadScene(scene));
  }
  /// The game quits, and a new engine over the same data folder starts `scene`.
  void Restart(const std::string& scene = "Main 1") {
    engine->Quit();
    engine.reset();
    auto c = std::make_unique<FakeClock>(DateTime::FromParts(2026, 3, 1, 12, 0, 0));
    clock = c.get();
    engine = std::make_unique<Engine>();
    engine->SetClock(std::move(c));
    engine->Get<DataFolder>().Set(dataDir.path());
    Start(scene);
  }
};

}  // namespace ws::testing
