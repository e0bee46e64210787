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
  /// anything awakes, as a designer's scene data would.
  Station LoadStation(const std::function<void(Engine&, Station&)>& configure = {}) {
    Station s;
    LoadScene("Main 1", [&](Engine& e, Scene&) {
      s.tutorial = e.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
      s.game = e.CreateObject("GameManager")->AddComponent<GameManager>();
      s.economy = e.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
      s.tickets = e.CreateObject("TicketManager")->AddComponent<TicketManager>();
      s.bank = e.CreateObject("Salvadanaio")->AddComponent<Salvadanaio>();
      s.camera = e.CreateObject("CameraSystem")->AddComponent<CameraSystem>();
      s.magnet = e.CreateObject("CoinMagnet")->AddComponent<CoinMagnet>();
      if (configure) configure(e, s);
    });
    return s;
  }
};

}  // namespace ws::testing
