// A new game's station for the tutorial tests: the station fixture with the tutorial's
// managers and pieces — the overlay with its dialogue panel, the hints, the first shop's
// pieces, the tutorial's call panel — and its templates: the three rewards, the captain, the
// tutorial's customer and the two tutorial trains that let them out.
#pragma once

#include <string>
#include <vector>

#include "core/economy_manager.h"
#include "core/ticket_manager.h"
#include "platform/media/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "shops/decoration.h"
#include "station/station_fixture.h"
#include "tutorial/call_tutorial_train.h"
#include "tutorial/dialogue_manager.h"
#include "tutorial/train_conductor.h"
#include "tutorial/tutorial_templates.h"
#include "tutorial/tutorial_trees.h"
#include "ui_kit/kit.h"

namespace ws::testing {

// Builds the captain's tutorial on top of the ordinary test station and keeps pointers to its
// pieces for the tests. The constructor only sets options and the buildMore hook; the objects come
// into being when LoadStation builds the scene and the hook runs BuildTutorial, which ends by
// making the templates. Options, tutorialMinigame and a replaced buildMore must therefore be set
// before LoadStation. A test that replaces the hook calls BuildTutorial first, since the pointers
// it then uses are filled there.
class TutorialTest : public StationTest {
 protected:
  static constexpr Vector3 kCaptainSpot{0, 1, 0};
  // The gems must cover the first hire: the captain test spends 80 of the 90 and expects 10 left.
  static constexpr int32_t kRewardCoins = 50, kRewardGems = 90, kRewardTickets = 2;
  /// The first shop's earnings as the scene gives them.
  static constexpr int32_t kFirstShopEarnings = 20;

  TutorialTest() {
    options.tutorialDone = false;
    options.shops = 1;
    // An angry visitor costs half of this: with 30 in the bank, 30 - 20 / 2 leaves 20.
    options.shopEarnings = kFirstShopEarnings;
    buildMore = [this](Engine& e) { BuildTutorial(e); };
  }

  // Relies on the station's own pieces, such as tutorial, shops[0], employeeButton and
  // tutorialCanvas, so it has to run after they are made.
  void BuildTutorial(Engine& e) {
    economy = e.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
    tickets = e.CreateObject("TicketManager")->AddComponent<TicketManager>();
    talk = e.CreateObject("DialogueManager")->AddComponent<DialogueManager>();
    Canvas* canvas = CreateCanvas(e, "TutorialCanvas", 20);
    overlay = canvas->gameObject();
    panel = kit::Rect(canvas->transform(), {.name = "DialogueCanvas", .position = {0, -1000}, .size = {900, 220}});
    dialogueText = kit::Label(panel, {.name = "Text", .size = {860, 180}});
    overlay->SetActive(false);
    talk->Tutorial = tutorial;
    talk->DialogueText = dialogueText;
    tutorial->TutorialCanvas = overlay;
    tutorial->DialogueCanvas = panel;
    tutorial->HandOnEmployeeButtonCanvas = Hidden(e, "HandOnEmployeeButtonCanvas");
    tutorial->OpenDecorationMenu = Hidden(e, "OpenDecorationMenu");
    tutorial->DeveloperPopup = Hidden(e, "DeveloperPopup");
    tutorial->ShopMenuUI = Hidden(e, "ShopMenuUI");
    cameraMain = e.CreateObject("StationRig")->AddComponent<VirtualCamera>();
    cameraShop = e.CreateObject("ShopRig")->AddComponent<VirtualCamera>();
    // One below the station camera, so the two never start with equal priority.
    cameraShop->priority = cameraMain->priority - 1;
    tutorial->CameraMain = cameraMain;
    tutorial->CameraShop = cameraShop;
    tutorial->Buttons = {employeeButton};
    tutorial->PizzaShop = shops[0];
    keeper = e.CreateObject("ShopKeeper");
    sign = e.CreateObject("OpenSign");
    // The pieces are left active here. Hiding them is up to the tutorial's start, so the tests can
    // tell a new game, where they vanish, from a finished tutorial, where they stay.
    for (GameObject* piece : {shops[0]->gameObject(), keeper, sign}) tutorial->FirstShopAndEmployee.emplace_back(AddDecoration(*piece));
    firstDecoration = e.CreateObject("Basil pot");
    AddDecoration(*firstDecoration);
    tutorial->FirstPizzaDecoration = firstDecoration;

    call = tutorialCanvas->AddComponent<CallTutorialTrain>();
    callHand = e.CreateObject("Hand", tutorialCanvas->transform());
    callHand->SetActive(false);
    call->StationCanvas = tutorialCanvas;
    call->HandImage = callHand;
    station->CaptainTutPosition = kCaptainSpot;
    MakeTemplates(e);
  }

  void MakeTemplates(Engine& e) {
    // The order is part of the contract: tests take index 0 as the coins and index 2 as the
    // tickets.
    const std::vector<TutorialRewardLook> looks = {{ShopItemType::GoldTutorial, kRewardCoins, nullptr, 2},
                                                   {ShopItemType::Gems, kRewardGems, nullptr, 2},
                                                   {ShopItemType::Ticket, kRewardTickets, nullptr, 2}};
    for (size_t i = 0; i < looks.size(); ++i) {
      // Copied for each turn of the loop, so the builder below holds its own values and not a
      // reference to a local.
      TutorialRewardLook look = looks[i];
      rewardTemplates.push_back(e.CreateTemplate("Reward " + std::to_string(i), [look](GameObject& root) { BuildTutorialReward(root, look); }));
    }
    // Comes after the loop because the captain's look takes the finished reward templates.
    CaptainLook captain{.rewards = rewardTemplates, .walkSpeed = 6};
    captainTemplate = e.CreateTemplate("Captain", [captain](GameObject& root) { BuildCaptain(root, captain); });
    CustomerLook visitor{.id = 42, .coinReward = coinTemplate, .strollTime = options.strollTime,
                         .thinkingTime = options.thinkingTime, .wishTime = options.wishTime};
    // A local copy lets the builder capture the name by value; a later change of tutorialMinigame
    // does not reach this template.
    const std::string minigame = tutorialMinigame;
    visitorTemplate = e.CreateTemplate("TutorialCustomer", [visitor, minigame](GameObject& root) {
      BuildTutorialCustomer(root, visitor, minigame);
    });
    firstTrain = TutorialTrain(e, "Captain's train", captainTemplate, true, tutorialRecord);
    secondTrain = TutorialTrain(e, "Visitor's train", visitorTemplate, false, visitorRecord);
    // The captain's train runs at TrainLevel 0 and the visitor's at TrainLevel 1, although the
    // visitor's record sits in TrainLevel0. The station fixture's ordinary record comes after
    // them.
    game->TrainTutorial = &tutorialRecord;
    game->TrainLevel0 = &visitorRecord;
    game->TrainLevel1 = &record;
  }

  Template* TutorialTrain(Engine& e, const std::string& name, Template* passenger, bool tutorialTrain,
                          TrainCustomersData& into) {
    // A copy, so options.train keeps its settings for ordinary trains.
    TrainLook look = options.train;
    look.tutorialTrain = tutorialTrain;
    // The passenger is captured as a pointer, so its template must exist before the train's, as
    // MakeTemplates arranges.
    look.tree = [passenger](GameObject& train, const TrainTreeSettings& settings) {
      return BuildTutorialTrainTree(train, settings, passenger);
    };
    Template* t = e.CreateTemplate(name, [look](GameObject& root) { BuildTrain(root, look); });
    into.TrainTemplate = t;
    into.SpawnPosition = {kTrainSpawn};
    return t;
  }

  static GameObject* Hidden(Engine& e, const char* name) {
    GameObject* g = e.CreateObject(name);
    g->SetActive(false);
    return g;
  }

  /// The game closed (its quit hooks ran) and started again on the same data folder.
  void QuitAndRestart() {
    engine->Quit();
    // The old engine is destroyed before the new one is made; a plain assignment would build the
    // second while the first was still alive.
    engine.reset();
    engine = std::make_unique<Engine>();
    engine->SetClock(std::make_unique<FakeClock>(DateTime::FromParts(2026, 3, 2, 10, 0, 0)));
    engine->Get<DataFolder>().Set(dataDir.path());
    // These lists point into the engine just destroyed. BuildTutorial appends to rewardTemplates,
    // so without the clearing the captain would get six rewards, the first three dangling.
    customerTemplates.clear();
    rewardTemplates.clear();
    shops.clear();
    LoadStation();
  }

  // Null while no captain is in the scene, so tests wait for him after calling the train.
  TrainConductor* Captain() const { return engine->FindObjectOfType<TrainConductor>(); }
  /// Copies of the template `name` in the scene (a copy is named "<template>(Clone)").
  int CountNamed(const std::string& name) const {
    int n = 0;
    // The whole name must match, and each match adds 1: "Captain's train" counts only objects
    // named "Captain's train(Clone)".
    for (auto& o : engine->objects()) n += o->name == name + "(Clone)";
    return n;
  }
  // False as soon as one of the three is hidden, so a false result does not prove that all of them
  // are.
  bool FirstShopShown() const { return shops[0]->gameObject()->activeSelf() && keeper->activeSelf() && sign->activeSelf(); }

  std::string tutorialMinigame = "Mini";
  EconomyManager* economy = nullptr;
  TicketManager* tickets = nullptr;
  DialogueManager* talk = nullptr;
  GameObject* overlay = nullptr;
  RectTransform* panel = nullptr;
  Text* dialogueText = nullptr;
  VirtualCamera* cameraMain = nullptr;
  VirtualCamera* cameraShop = nullptr;
  GameObject* keeper = nullptr;
  GameObject* sign = nullptr;
  GameObject* firstDecoration = nullptr;
  CallTutorialTrain* call = nullptr;
  GameObject* callHand = nullptr;
  std::vector<Template*> rewardTemplates;
  Template* captainTemplate = nullptr;
  Template* visitorTemplate = nullptr;
  Template* firstTrain = nullptr;
  Template* secondTrain = nullptr;
  // Members, not locals, because the game keeps their addresses and the call test compares
  // CurrentTrainInScene with one of them.
  TrainCustomersData tutorialRecord;
  TrainCustomersData visitorRecord;
};

}  // namespace ws::testing
