// The tutorial's call panel: the first call of a launch is free, later ones cost a ticket, and
// without one the panel stays and nothing comes.
#include "tutorial/tutorial_fixture.h"

namespace ws::testing {
namespace {

class CallTutorialTrainTest : public TutorialTest {
 protected:
  void SetUp() override {
    LoadStation();
    StepFrames(1);
  }
};

TEST_F(CallTutorialTrainTest, TheFirstCallIsFreeEvenWithoutTicketsTheNextNeedsOne) {
  ASSERT_EQ(tickets->CurrentTickets, 0);
  ASSERT_TRUE(tutorialCanvas->activeSelf());
  EXPECT_TRUE(callHand->activeSelf());
  call->SpawnTutorialTrain();
  EXPECT_EQ(CountNamed("Captain's train"), 1);
  EXPECT_EQ(game->CurrentTrainInScene, &tutorialRecord);
  EXPECT_FALSE(tutorialCanvas->activeSelf());
  EXPECT_FALSE(call->FirstTutorial);

  game->TrainLevel = 1;  // the captain's return
  tutorialCanvas->SetActive(true);
  call->SpawnTutorialTrain();
  EXPECT_EQ(CountNamed("Visitor's train"), 0);
  EXPECT_TRUE(tutorialCanvas->activeSelf());

  tickets->AddTickets(1);
  call->SpawnTutorialTrain();
  EXPECT_EQ(CountNamed("Visitor's train"), 1);
  EXPECT_EQ(tickets->CurrentTickets, 0);
  EXPECT_FALSE(tutorialCanvas->activeSelf());
}

}  // namespace
}  // namespace ws::testing
