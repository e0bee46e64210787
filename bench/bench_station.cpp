// The station's frame: a train waiting at the stop and ten customers strolling, wishing and
// re-planning their walks on the path grid. The figure is the whole frame's cost (trees, path
// agents, walk feed, animators, interface layout), not the customers' logic alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "camera_ui/camera_system.h"
#include "core/coin_town.h"
#include "core/game_manager.h"
#include "core/salvadanaio.h"
#include "customers/customer.h"
#include "customers/customer_template.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/objects/engine.h"
#include "platform/path/path_agent.h"
#include "platform/path/path_grid.h"
#include "shops/shop_state.h"
#include "station/station_manager.h"
#include "station/train_customers_data.h"
#include "station/train_template.h"
#include "support/bench_support.h"
#include "tutorial/tutorial_manager.h"

namespace {

constexpr int kCustomers = 10;
constexpr float kFrame = 1.0f / 60.0f;

struct Station {
  std::unique_ptr<ws::Engine> engine;
  ws::TrainCustomersData record;
};

// Builds the station, calls the train and plays until every customer is out and walking.
void BuildStation(Station& s) {
  ws::Log::SetEcho(false);
  ws::Random::InitState(2024);
  s.engine = std::make_unique<ws::Engine>();
  ws::Engine& e = *s.engine;
  e.RegisterScene("Mini", [](ws::Engine&, ws::Scene&) {});
  ws::Template* coin = e.CreateTemplate("CoinPickUp", [](ws::GameObject& root) {
    root.engine().CreateObject("Coin", root.transform())->AddComponent<ws::CoinTown>();
  });
  ws::Template* train = e.CreateTemplate("Train", [](ws::GameObject& root) { ws::BuildTrain(root, {}); });
  std::vector<ws::Template*> kinds;
  for (int i = 0; i < kCustomers; ++i) {
    ws::CustomerLook look;
    look.id = i + 1;
    look.coinReward = coin;
    look.strollTime = 2;
    look.thinkingTime = 0.5f;
    look.wishTime = 1e6f;  // nobody leaves: the frames measured are steady
    kinds.push_back(e.CreateTemplate("Customer" + std::to_string(i + 1), [look](ws::GameObject& root) {
      ws::BuildShopCustomer(root, look);
    }));
  }
  s.record.TrainDuration = 1e6f;
  s.record.NumCustomers = kCustomers;
  s.record.MaxCustomersInScene = kCustomers;
  s.record.TrainTemplate = train;
  s.record.SpawnPosition = {{-1, 6, 0}, {1, 6, 0}};

  e.RegisterScene("Main 1", [&s, kinds](ws::Engine& en, ws::Scene&) {
    en.CreateObject("TutorialManager")->AddComponent<ws::TutorialManager>()->TutorialDone = true;
    auto* game = en.CreateObject("GameManager")->AddComponent<ws::GameManager>();
    game->Patrols = {{-8, 0, 0}, {8, 0, 0}, {0, -6, 0}, {-6, -6, 0}, {6, -6, 0}, {0, 3, 0}};
    game->TrainLevel = 1;
    game->TrainLevel0 = &s.record;
    en.CreateObject("Salvadanaio")->AddComponent<ws::Salvadanaio>();
    en.CreateObject("CameraSystem")->AddComponent<ws::CameraSystem>();
    auto* grid = en.CreateObject("PathGrid")->AddComponent<ws::PathGrid>();
    grid->width = 80;
    grid->height = 60;
    grid->cellSize = 0.5f;
    auto* station = en.CreateObject("StationManager")->AddComponent<ws::StationManager>();
    station->TrainStartPosition = {0, 9, 0};
    station->TrainTutStopPosition = {0, 9, 0};
    station->TrainStopPosition = {1, 9, 0};
    station->TrainEndPosition = {14, 9, 0};
    station->SpawnPosition = {{0, 6, 0}};
    station->Customers = kinds;
    for (int i = 0; i < 3; ++i) {
      auto* shop = en.CreateObject("Shop" + std::to_string(i))->AddComponent<ws::ShopState>();
      shop->TakeOrderPosition = {-8.0f + 8.0f * static_cast<float>(i), -9, 0};
      shop->ShopEarnings = 25;
      shop->SceneNames = {"Mini"};
      game->Shops.emplace_back(shop);
    }
  });
  e.LoadScene("Main 1");
  e.StepFrames(1, kFrame);
  ws::GameManager::Instance->SpawnTrain();
  e.StepSeconds(kCustomers * 1.0f + 10, kFrame);  // all out, strolling, two wishing
}

void BM_StationFrame(benchmark::State& state) {
  Station s;
  BuildStation(s);
  for (auto _ : state) s.engine->Step(kFrame);
}
BENCHMARK(BM_StationFrame);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  Station s;
  BuildStation(s);
  constexpr int kFrames = 6000;  // 100 s: many strolls, wishes and re-plans
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) s.engine->Step(kFrame);
  auto t1 = std::chrono::steady_clock::now();
  const double frameMs = std::chrono::duration<double, std::milli>(t1 - t0).count() / kFrames;

  ws::bench::AllocationScope allocs;
  constexpr int kSteadyFrames = 1200;
  for (int i = 0; i < kSteadyFrames; ++i) s.engine->Step(kFrame);
  const double allocsPerFrame = static_cast<double>(allocs.count()) / kSteadyFrames;

  // What the frames held: the customers on the station, how many were walking at the end, and
  // the open wishes (the most there can be is two).
  int walking = 0;
  const auto customers = s.engine->FindObjectsOfType<ws::Customer>();
  for (ws::Customer* c : customers) walking += c->AI->velocity().sqrMagnitude() > 0.01f;
  ws::bench::Figure("station_customers", static_cast<double>(customers.size()), "customers", ">=", kCustomers);
  ws::bench::Figure("station_customers_walking", walking, "customers", ">=", kCustomers / 2);
  ws::bench::Figure("station_open_wishes", ws::GameManager::Instance->NumberOfShopsOccupied, "wishes", ">=", 2);
  ws::bench::Figure("station_frame_logic", frameMs, "ms", "<=", 0.2);
  ws::bench::Figure("station_frame_budget_share", frameMs / 16.67 * 100.0, "%", "<=", 1.2);
  ws::bench::Figure("station_steady_frame_allocations", allocsPerFrame, "allocs", "<=", 0);
  benchmark::Shutdown();
  return 0;
}
