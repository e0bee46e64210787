// A station scene holding the core managers, built fresh for each test.
#pragma once

#include <functional>

#include "camera_ui/camera_system.h"
#include "core/coin_magnet.h"
#include "core/economy_manager.h"
#include "core/game_links.h"
#include "core/game_manager.h"
#include "core/salvadanaio.h"
#include "core/ticket_manager.h"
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
  ~CoreTest() override { GameLinks::Clear(); }

  /// Loads "Main 1" with one object per manager; `configure` runs inside the builder, before
  /// anything awakes, as a designer's scene data would. Loading again replaces the scene.
  Station LoadStation(std::function<void(Engine&, Station&)> configure = {}) {
    configure_ = std::move(configure);
    if (engine->BuildIndexOf("Main 1") < 0) engine->RegisterScene("Main 1", [this](Engine& e, Scene&) { Build(e); });
    engine->LoadScene("Main 1");
    return station_;
  }

 private:
  void Build(Engine& e) {
    Station& s = station_;
    s = {};
    s.tutorial = e.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    s.game = e.CreateObject("GameManager")->AddComponent<GameManager>();
    s.economy = e.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
    s.tickets = e.CreateObject("TicketManager")->AddComponent<TicketManager>();
    s.bank = e.CreateObject("Salvadanaio")->AddComponent<Salvadanaio>();
    s.camera = e.CreateObject("CameraSystem")->AddComponent<CameraSystem>();
    s.magnet = e.CreateObject("CoinMagnet")->AddComponent<CoinMagnet>();
    if (configure_) configure_(e, s);
  }

  std::function<void(Engine&, Station&)> configure_;
  Station station_;
};

}  // namespace ws::testing
