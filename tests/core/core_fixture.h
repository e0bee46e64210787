// A station scene holding the core managers, built fresh for each test.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "camera_ui/camera_system.h"
#include "core/coin_magnet.h"
#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "core/salvadanaio.h"
#include "core/ticket_manager.h"
#include "platform/base/data_folder.h"
#include "platform/save/save_store.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_text.h"
#include "support/engine_fixture.h"
#include "tutorial/tutorial_manager.h"

namespace ws::testing {

struct Station {
  GameManager* game = nullptr;
  EconomyManager* economy = nullptr;
  TicketManager* tickets = nullptr;
  Salvadanaio* bank = nullptr;
  TutorialManager* tutorial = nullptr;
  CameraSystem* camera = nullptr;
  CoinMagnet* magnet = nullptr;
};

class CoreTest : public EngineTest {
 protected:
  /// Loads "Main 1" with one object per manager; `configure` runs inside the builder, before
  /// anything awakes, as a designer's scene data would. Loading again replaces the scene.
  Station LoadStation(std::function<void(Engine&, Station&)> configure = {}) {
    configure_ = std::move(configure);
    if (engine->BuildIndexOf("Main 1") < 0) engine->RegisterScene("Main 1", [this](Engine& e, Scene&) { Build(e); });
    engine->LoadScene("Main 1");
    return station_;
  }

  /// A fresh engine on the same data folder, its clock at `now`: the game closed and started again.
  void Restart(DateTime now) {
    engine.reset();
    auto c = std::make_unique<FakeClock>(now);
    clock = c.get();
    engine = std::make_unique<Engine>();
    engine->SetClock(std::move(c));
    engine->Get<DataFolder>().Set(dataDir.path());
  }

  std::filesystem::path savePath() const { return dataDir.path() / "autosave.json"; }
  /// Replaces the auto-save with these records ({"Main 1/TicketManager": {"TicketManager":
  /// [[name, type, value], …]}, …}); read when the next station loads in a fresh engine.
  void WriteSave(const nlohmann::json& records) {
    std::filesystem::remove_all(dataDir.path());
    std::filesystem::create_directories(dataDir.path());
    nlohmann::json doc = {{"format", SaveStore::kFormat}, {"version", SaveStore::kVersion}, {"records", records}};
    std::ofstream(savePath()) << doc.dump();
  }
  nlohmann::json ReadSave() const {
    std::ifstream in(savePath());
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  }
  /// The stored record of a component kind ("TicketManager"), under whatever identity the store
  /// gave its object; null when there is none.
  nlohmann::json RecordOf(const std::string& kind) const {
    nlohmann::json doc = ReadSave();
    if (!doc.is_object() || !doc.contains("records")) return nullptr;
    for (auto& [identity, kinds] : doc["records"].items())
      if (kinds.contains(kind)) return kinds[kind];
    return nullptr;
  }
  static nlohmann::json Property(const std::string& name, const std::string& type, nlohmann::json value) {
    return nlohmann::json::array({name, type, std::move(value)});
  }

 private:
  void Build(Engine& e) {
    Station& s = station_;
    s = {};
    s.tutorial = e.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    // Core reads its done flag; the tutorial's own reset of a new game is tested with it.
    s.tutorial->SetEnabled(false);
    s.game = e.CreateObject("GameManager")->AddComponent<GameManager>();
    s.economy = e.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
    s.tickets = e.CreateObject("TicketManager")->AddComponent<TicketManager>();
    s.bank = e.CreateObject("Salvadanaio")->AddComponent<Salvadanaio>();
    s.camera = e.CreateObject("CameraSystem")->AddComponent<CameraSystem>();
    s.magnet = e.CreateObject("CoinMagnet")->AddComponent<CoinMagnet>();
    // The station interface's counters.
    Transform* canvas = e.CreateObject("StationCanvas")->transform();
    auto text = [&](const char* name) { return e.CreateObject(name, canvas)->AddComponent<Text>(); };
    s.economy->CoinsText = text("CoinsText");
    s.economy->GemsText = text("GemsText");
    s.tickets->TicketText = text("TicketText");
    s.tickets->TimerText = text("TimerText");
    s.tickets->progressBar = e.CreateObject("TicketBar", canvas)->AddComponent<Slider>();
    s.bank->GuadagnoText = text("GuadagnoText");
    s.bank->FinalGuadagnoText = text("FinalGuadagnoText");
    if (configure_) configure_(e, s);
  }

  std::function<void(Engine&, Station&)> configure_;
  Station station_;
};

}  // namespace ws::testing
