// The tutorial's second train and its customer: let out by the train itself (never counted on
// the station), its visit opens the tutorial's minigame, and its way back — served or angry —
// ends the tutorial and lets the train go.
#include "core/salvadanaio.h"
#include "customers/customer.h"
#include "tutorial/tutorial_fixture.h"

namespace ws::testing {
namespace {

class TutorialCustomerTest : public TutorialTest {
 protected:
  void SetUp() override {
    options.strollTime = 1;
    options.wishTime = 3;
    engine->RegisterScene("Lesson", [](Engine&, Scene&) {});
    tutorialMinigame = "Lesson";  // not among the shop's own minigames
    buildMore = [this](Engine& e) {
      BuildTutorial(e);
      for (GameObject* piece : {shops[0]->gameObject(), keeper, sign}) piece->SetActive(true);
    };
    LoadStation();
    StepFrames(1);
    for (GameObject* piece : {shops[0]->gameObject(), keeper, sign}) piece->SetActive(true);  // hired
    StepFrames(1);
    game->TrainLevel = 1;  // the captain is back on his train
    call->FirstTutorial = false;
    tickets->AddTickets(1);
    call->SpawnTutorialTrain();
    ASSERT_TRUE(StepUntil([&] { return engine->FindObjectOfType<Customer>() != nullptr; }, 30));
    visitor = engine->FindObjectOfType<Customer>();
  }
  void ExpectTutorialDone() {
    EXPECT_TRUE(tutorial->TutorialDone);
    EXPECT_TRUE(employeeButton->interactable);
    EXPECT_EQ(game->TrainLevel, 2);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(station->NumOfCustomersOnScene, 0);
    ASSERT_TRUE(StepUntil([&] { return CountNamed("Visitor's train") == 0; }, 60)) << "the train leaves";
    EXPECT_FALSE(tutorial->CaptainTutFinished);
    EXPECT_TRUE(stationCanvas->activeSelf());  // the ordinary station from now on
  }
  Customer* visitor = nullptr;
};

TEST_F(TutorialCustomerTest, AServedVisitorOpensTheTutorialsMinigameAndEndsTheTutorialAtTheTrain) {
  EXPECT_EQ(station->NumOfCustomersOnScene, 0);
  EXPECT_EQ(visitor->ID, 42);
  Ref<Customer> alive = visitor;
  ASSERT_TRUE(StepUntil([&] { return visitor->Shop != nullptr; }, 10));
  StepSeconds(2);  // the thinking dots
  visitor->CustomerIsChosen();
  ASSERT_TRUE(StepUntil([&] { return engine->GetSceneByName("Lesson") != nullptr; }, 30));
  EXPECT_EQ(shops[0]->sceneToLoad(), "Lesson");
  StepFrames(2);
  game->Exit(true);
  ASSERT_TRUE(StepUntil([&] { return !alive; }, 30));
  ExpectTutorialDone();
}

TEST_F(TutorialCustomerTest, AnAngryVisitorStillEndsTheTutorialAndCostsHalfTheShopsEarnings) {
  bank->AggiungiGuadagno(30);
  Ref<Customer> alive = visitor;
  ASSERT_TRUE(StepUntil([&] { return !alive; }, 40));
  EXPECT_EQ(bank->Guadagno, 30 - kFirstShopEarnings / 2);
  ExpectTutorialDone();
}

}  // namespace
}  // namespace ws::testing
