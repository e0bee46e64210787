// A station scene for the station and customer tests: the managers, an open path grid, wander
// points, shops with a minigame scene each, a train record and customer templates built by
// the game's own recipes. `Options` holds what a test changes before the scene loads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "camera_ui/camera_system.h"
#include "core/coin_town.h"
#include "core/game_manager.h"
#include "core/salvadanaio.h"
#include "customers/customer.h"
#include "customers/customer_template.h"
#include "customers/pat_customer.h"
#include "platform/bt/behavior_tree.h"
#include "platform/media/audio_source.h"
#include "platform/path/path_agent.h"
#include "platform/path/path_grid.h"
#include "platform/ui/button.h"
#include "shops/shop_state.h"
#include "station/station_manager.h"
#include "station/train_customers_data.h"
#include "station/train_template.h"
#include "support/engine_fixture.h"
#include "tutorial/tutorial_manager.h"

namespace ws::testing {

class StationTest : public EngineTest {
 protected:
  static constexpr Vector3 kBoarding{0, 6, 0};
  static constexpr Vector3 kTrainSpawn{-1, 6, 0};
  static constexpr Vector3 kStop{0, 9, 0};

  struct Options {
    bool tutorialDone = true;
    int customerKinds = 3;
    int patCustomerKinds = 0;
    int shops = 2;
    int shopEarnings = 25;
    float trainDuration = 30;
    int numCustomers = 3;
    int maxCustomersInScene = 3;
    float strollTime = 10;
    float thinkingTime = 1;
    float wishTime = 20;
    float pettingTime = 5;
    std::vector<Vector3> patrols{{-6, 0, 0}, {6, 0, 0}, {0, -5, 0}, {-5, -5, 0}};
    TrainLook train{.arrivalSpeed = 2, .departureSpeed = 2};
  };

  void LoadStation() {
    engine->RegisterScene("Mini", [](Engine&, Scene&) {});
    coinTemplate = engine->CreateTemplate("CoinPickUp", [](GameObject& root) {
      root.engine().CreateObject("Coin", root.transform())->AddComponent<CoinTown>();
    });
    TrainLook look = options.train;
    trainTemplate = engine->CreateTemplate("Train", [look](GameObject& root) { BuildTrain(root, look); });
    for (int i = 0; i < options.customerKinds + options.patCustomerKinds; ++i) {
      CustomerLook c;
      c.id = i + 1;
      c.coinReward = coinTemplate;
      c.strollTime = options.strollTime;
      c.thinkingTime = options.thinkingTime;
      c.wishTime = options.wishTime;
      c.pettingTime = options.pettingTime;
      const bool pat = i >= options.customerKinds;
      customerTemplates.push_back(engine->CreateTemplate("Customer" + std::to_string(c.id), [c, pat](GameObject& root) {
        if (pat)
          BuildPatCustomer(root, c);
        else
          BuildShopCustomer(root, c);
      }));
    }
    record.TrainDuration = options.trainDuration;
    record.NumCustomers = options.numCustomers;
    record.MaxCustomersInScene = options.maxCustomersInScene;
    record.TrainTemplate = trainTemplate;
    record.SpawnPosition = {kTrainSpawn};
    LoadScene("Main 1", [this](Engine& e, Scene&) { Build(e); });
  }

  void Build(Engine& e) {
    tutorial = e.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    tutorial->TutorialDone = options.tutorialDone;
    game = e.CreateObject("GameManager")->AddComponent<GameManager>();
    game->Patrols = options.patrols;
    game->TrainLevel = 2;  // the first ordinary train, after the tutorial's two
    game->TrainLevel1 = &record;
    bank = e.CreateObject("Salvadanaio")->AddComponent<Salvadanaio>();
    summaryPanel = e.CreateObject("GuadagnoFinalUI");
    summaryPanel->SetActive(false);
    bank->GuadagnoFinalUI = summaryPanel;
    camera = e.CreateObject("CameraSystem")->AddComponent<CameraSystem>();
    grid = e.CreateObject("PathGrid")->AddComponent<PathGrid>();
    grid->width = 80;
    grid->height = 80;
    grid->cellSize = 0.5f;

    station = e.CreateObject("StationManager")->AddComponent<StationManager>();
    station->TrainStartPosition = {-14, 9, 0};
    station->TrainTutStopPosition = kStop;
    station->TrainStopPosition = {1, 9, 0};
    station->TrainEndPosition = {14, 9, 0};
    station->SpawnPosition = {kBoarding, {-2, 6, 0}};
    stationCanvas = e.CreateObject("TrainStationCanvas");
    stationCanvas->SetActive(false);
    tutorialCanvas = e.CreateObject("StationTutorialCanvas");
    tutorialCanvas->SetActive(false);
    station->TrainStationCanvas = stationCanvas;
    station->StationTutorialCanvas = tutorialCanvas;
    employeeButton = e.CreateObject("EmployeeButton")->AddComponent<Button>();
    station->EmployeeButton = employeeButton;
    station->Customers = customerTemplates;

    for (int i = 0; i < options.shops; ++i) {
      auto* shop = e.CreateObject("Shop" + std::to_string(i))->AddComponent<ShopState>();
      shop->TakeOrderPosition = {-8.0f + 16.0f * static_cast<float>(i) / std::max(1, options.shops - 1), -8, 0};
      shop->ShopEarnings = options.shopEarnings;
      shop->SceneNames = {"Mini"};
      shops.push_back(shop);
    }
    if (buildMore) buildMore(e);
  }

  /// The live customers, in creation order.
  std::vector<Customer*> Customers() const { return engine->FindObjectsOfType<Customer>(); }
  Customer* CustomerWithId(int id) const {
    for (Customer* c : Customers())
      if (c->ID == id) return c;
    return nullptr;
  }
  /// The live train's tree, or null.
  BehaviorTree* TrainTree() const {
    GameObject* train = engine->Find("Train(Clone)");
    return train ? train->GetComponent<BehaviorTree>() : nullptr;
  }
  /// The running task of the train's four in a row (0–3), or -1.
  int TrainPhase() const {
    BehaviorTree* tree = TrainTree();
    if (!tree || !tree->root()) return -1;
    auto* run = static_cast<ParentTask*>(tree->root());
    for (size_t i = 0; i < run->childCount(); ++i)
      if (run->child(i)->running()) return static_cast<int>(i);
    return -1;
  }
  /// A customer copied at a point, outside any train (for tests of one customer).
  Customer* PlaceCustomer(int kind, Vector3 at) {
    GameObject* g = engine->Instantiate(*customerTemplates[static_cast<size_t>(kind)], at);
    Customer* c = g->GetComponent<Customer>();
    station->PreviousCustomers.push_back(c->ID);
    station->NumOfCustomersOnScene += 1;
    return c;
  }
  /// A placed customer whose own tree is paused, for driving its tasks one by one.
  Customer* HeldCustomer(int kind, Vector3 at) {
    Customer* c = PlaceCustomer(kind, at);
    c->GetComponent<BehaviorTree>()->SetEnabled(false);
    return c;
  }
  /// A tree of its own, ticking once per frame, whose root is `task`.
  template <class T>
  T* RunTask() {
    return engine->CreateObject("Probe")->AddComponent<BehaviorTree>()->SetRoot<T>();
  }
  /// Steps until `done` holds or `seconds` have passed; true when it holds.
  template <class Pred>
  bool StepUntil(Pred done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      StepFrames(1);
    }
    return done();
  }

  Options options;
  /// More of the scene, built last (the tutorial's pieces).
  std::function<void(Engine&)> buildMore;
  TrainCustomersData record;
  Template* coinTemplate = nullptr;
  Template* trainTemplate = nullptr;
  std::vector<Template*> customerTemplates;
  TutorialManager* tutorial = nullptr;
  GameManager* game = nullptr;
  Salvadanaio* bank = nullptr;
  GameObject* summaryPanel = nullptr;
  CameraSystem* camera = nullptr;
  PathGrid* grid = nullptr;
  StationManager* station = nullptr;
  GameObject* stationCanvas = nullptr;
  GameObject* tutorialCanvas = nullptr;
  Button* employeeButton = nullptr;
  std::vector<ShopState*> shops;
};

}  // namespace ws::testing
