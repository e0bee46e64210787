// The captain's script: off the first train, to his place, the bubble two seconds after his
// jump, four talks, the rewards, the hire and the decoration stages, and back to the train,
// which waits for him; the stage tasks that matter on their own; and the closing task the
// trees leave out.
#include "core/game_manager.h"
#include "platform/base/event.h"
#include "platform/media/animator.h"
#include "platform/services/build_settings.h"
#include "platform/services/games_service.h"
#include "platform/services/services.h"
#include "tutorial/captain_train_fourth_tut.h"
#include "tutorial/captain_train_ninth_tut.h"
#include "tutorial/reward_tutorial.h"
#include "tutorial/tutorial_fixture.h"

namespace ws::testing {
namespace {

class CaptainTest : public TutorialTest {
 protected:
  void SetUp() override {
    buildMore = [this](Engine& e) {
      BuildTutorial(e);
      for (Dialogue* d : {&tutorial->FirstTutorialDialogue, &tutorial->SecondTutorialDialogue,
                          &tutorial->ThirdTutorialDialogue, &tutorial->FourthTutorialDialogue})
        d->Sentencess = {{"line.one"}, {"line.two"}};
    };
    LoadStation();
    StepFrames(1);
  }
  /// Taps the panel through a talk; the stage it reached.
  int ReadTalk() {
    EXPECT_TRUE(overlay->activeInHierarchy());
    while (talk->dialogueRunning()) {
      StepFrames(10);
      talk->DisplayNextSentence();
    }
    StepFrames(1);
    return tutorial->CurrentTutorialLevel;
  }
  bool Level(int level) const { return tutorial->CurrentTutorialLevel == level; }
};

TEST_F(CaptainTest, TheScriptRunsInTheOrderOfItsStagesAndHisTrainWaitsForHim) {
  call->SpawnTutorialTrain();
  ASSERT_TRUE(StepUntil([&] { return Captain() != nullptr; }, 30));
  TrainConductor* captain = Captain();
  Ref<GameObject> captainObject = captain->gameObject();
  Ref<GameObject> bubble = captain->CanvasConductor.get();
  EXPECT_FALSE(employeeButton->interactable);

  // To his place; the bubble two seconds after the jump.
  ASSERT_TRUE(StepUntil([&] { return Vector3::Distance(captain->transform()->position(), kCaptainSpot) < 0.3f; }, 20));
  EXPECT_FALSE(bubble->activeSelf());
  StepSeconds(1.8f);
  EXPECT_FALSE(bubble->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return bubble->activeSelf(); }, 0.4f));
  EXPECT_EQ(captain->ConductorAnimator->currentStateName(), "Jump");

  captain->OpenTutorialCanvas();
  StepFrames(1);
  EXPECT_FALSE(bubble->activeSelf());
  EXPECT_FALSE(camera->CameraCanMove);
  StepSeconds(1.1f);
  EXPECT_EQ(panel->anchoredPosition(), (Vector2{0, 0}));  // slid in
  EXPECT_EQ(ReadTalk(), 1);
  EXPECT_TRUE(camera->CameraCanMove);

  // The rewards, then the second talk.
  ASSERT_EQ(tutorial->FirstRewards.size(), 3u);
  std::vector<Ref<GameObject>> rewards(tutorial->FirstRewards.begin(), tutorial->FirstRewards.end());
  for (const Ref<GameObject>& r : rewards) r->GetComponentInChildren<RewardTutorial>()->Collect();
  StepFrames(2);
  EXPECT_FALSE(camera->CameraCanMove);
  EXPECT_EQ(ReadTalk(), 3);
  EXPECT_FALSE(camera->CameraCanMove);  // held for the hire stage
  EXPECT_TRUE(overlay->activeSelf());

  // The hire stage, and the first shop a moment after it.
  EXPECT_TRUE(tutorial->HandOnEmployeeButtonCanvas->activeSelf());
  EXPECT_FALSE(FirstShopShown());
  tutorial->PurchaseFirstTutorialShop();
  tutorial->IncrementCurrentTutorialLevel();
  StepFrames(1);
  EXPECT_FALSE(tutorial->HandOnEmployeeButtonCanvas->activeSelf());
  EXPECT_EQ(economy->CurrentGems, kRewardGems - 80);
  StepSeconds(0.35f);
  EXPECT_TRUE(FirstShopShown());

  // The third talk, the decoration stage, the fourth talk.
  EXPECT_EQ(ReadTalk(), 5);
  EXPECT_TRUE(tutorial->OpenDecorationMenu->activeSelf());
  tutorial->IncrementCurrentTutorialLevel();
  StepFrames(1);
  EXPECT_FALSE(tutorial->OpenDecorationMenu->activeSelf());
  EXPECT_EQ(ReadTalk(), 7);
  EXPECT_FALSE(overlay->activeSelf());

  // Back to the train: the next train is the tutorial's second, the panel is back, he is gone.
  EXPECT_TRUE(CountNamed("Captain's train") == 1);
  ASSERT_TRUE(StepUntil([&] { return game->TrainLevel == 1; }, 20));
  EXPECT_TRUE(tutorialCanvas->activeSelf());
  EXPECT_TRUE(captainObject);
  StepSeconds(0.45f);
  EXPECT_TRUE(captainObject);
  StepSeconds(0.1f);
  EXPECT_FALSE(captainObject);
  ASSERT_TRUE(StepUntil([&] { return CountNamed("Captain's train") == 0; }, 60));
  EXPECT_FALSE(tutorial->CaptainTutFinished);
  EXPECT_FALSE(tutorial->TutorialDone);
  EXPECT_FALSE(employeeButton->interactable);
  EXPECT_FALSE(stationCanvas->activeSelf());  // the station waits for the tutorial's second train
}

TEST_F(CaptainTest, AHireBeforeTheHandShowsStillEndsTheHireStageAtItsFirstTick) {
  auto& games = engine->Get<Services>().Use(std::make_unique<FakeGamesService>());
  games.authenticated = true;
  Event<bool&>::Subscription signedIn(GameManager::OnAskAuthenticationDone, [](bool& done) { done = true; });
  tutorial->CurrentTutorialLevel = 4;
  overlay->SetActive(true);
  auto* stage = RunTask<CaptainTrainFourthTut>();
  StepFrames(1);
  EXPECT_EQ(stage->status(), TaskStatus::Success);
  EXPECT_FALSE(tutorial->HandOnEmployeeButtonCanvas->activeSelf());
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FALSE(FirstShopShown());
  StepSeconds(0.35f);
  EXPECT_TRUE(FirstShopShown());
  ASSERT_EQ(games.reports.size(), 1u);
  EXPECT_EQ(games.reports[0].id, BuildSettings::FirstShopAchievementId());
}

TEST_F(CaptainTest, TheClosingTaskRaisesTheTrainLevelAndShowsTheMakersMessageAtOnce) {
  tutorialCanvas->SetActive(false);
  game->TrainLevel = 1;
  auto* closing = RunTask<CaptainTrainNinthTut>();
  StepFrames(1);
  EXPECT_EQ(closing->status(), TaskStatus::Success);
  EXPECT_EQ(game->TrainLevel, 2);
  EXPECT_TRUE(tutorialCanvas->activeSelf());
  EXPECT_TRUE(tutorial->DeveloperPopup->activeSelf());
}

}  // namespace
}  // namespace ws::testing
