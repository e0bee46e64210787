// A train's run: drive in, let the customers out, wait, call them back, leave.
#include <ostream>

#include "platform/base/random.h"
#include "station/move_train.h"
#include "station/train_approach.h"
#include "station_fixture.h"

namespace ws {
namespace {

// The tests read the running phase as 0 while the train drives in, 1 while it lets customers out,
// 2 while it waits and 3 once it leaves. Tests that need the real station call LoadStation first,
// after setting the options it is built from.
class TrainTest : public testing::StationTest {
 protected:
  /// Calls the train of level 1, already standing at the stop.
  void CallTrainAtTheStop() {
    // The start position has to be set before SpawnTrain, so that the one frame stepped afterwards
    // already finds the train arrived and takes it past phase 0.
    station->TrainStartPosition = kStop;
    game->SpawnTrain();
    StepFrames(1);
  }
  /// Seconds until the train's running phase is no longer `phase`.
  float SecondsIn(int phase) {
    float t = 0;
    // The limit of 60 simulated seconds keeps a stuck phase from hanging the run: the caller then
    // gets about 60 and its comparison fails. Time is counted in whole frames, so callers must
    // allow for a frame or so of error.
    while (TrainPhase() == phase && t < 60) {
      StepFrames(1);
      t += kFrame;
    }
    return t;
  }
};

TEST_F(TrainTest, ATrainAtTheStopArrivesWithoutMoving) {
  const Vector3 nearStop = kStop + Vector3{0.3f, 0, 0};
  // From 0.3 away the train counts as arrived, and its position comes back exactly as it was, not
  // snapped onto the stop.
  const TrainApproachStep step = ApproachTrain(nearStop, kStop, {1, 9, 0}, 2, 0.1f);
  EXPECT_TRUE(step.arrived);
  EXPECT_EQ(step.position, nearStop);
}

TEST_F(TrainTest, TheApproachSlowsWithTheDistanceToTheReferencePoint) {
  // Worked steps: from −11 with the reference at 1 the gap is 12, so the step is 12 × 0.2 = 2.4.
  // In the last case the gap of 5.4 would give 1.08, more than the 0.4 left, so x ends at 0.
  // Counting z in the third case would give about 1.9 instead of 0.6.
  struct Case {
    Vector3 from;
    Vector3 reference;
    float expectedX;
    bool nearTarget;
  };
  // Target (0,0,0), speed 2, 0.1 s: step = |P − R| on the plane × 0.2.
  const Case cases[] = {
      {{-11, 0, 0}, {1, 0, 0}, -11 + 2.4f, false},   // far: a long step
      {{-2, 0, 0}, {1, 0, 0}, -2 + 0.6f, true},      // within √5 of the target: the effect goes
      {{-2, 0, 0}, {1, 0, 9}, -2 + 0.6f, true},      // the reference's height does not count
      {{-0.4f, 0, 0}, {5, 0, 0}, 0, true},           // the step passes the target: it lands on it
  };
  for (const Case& c : cases) {
    const TrainApproachStep step = ApproachTrain(c.from, {}, c.reference, 2, 0.1f);
    // Even the case that lands on the target must not report arrival: the step that gets there
    // still counts as a move.
    EXPECT_FALSE(step.arrived);
    EXPECT_NEAR(step.position.x, c.expectedX, 1e-5f) << c.from.x;
    EXPECT_EQ(step.nearTarget, c.nearTarget) << c.from.x;
  }
}

TEST_F(TrainTest, DrivesInFromTheStartAndStopsAtTheStop) {
  LoadStation();
  game->SpawnTrain();
  GameObject* train = engine->Find("Train(Clone)");
  GameObject* vfx = train->transform()->Find("TrainVFX")->gameObject();
  StepFrames(1);
  EXPECT_TRUE(vfx->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return TrainPhase() == 1; }, 30));
  // The limit is on the squared distance, so the train may halt up to about 0.32 from the stop;
  // halting 0.3 short gives 0.09 and passes.
  EXPECT_LT((train->transform()->position() - kStop).sqrMagnitude(), 0.1f);
  EXPECT_FALSE(vfx->activeSelf());
}

TEST_F(TrainTest, TheRunningEffectIsOnWhileTheTrainMovesAndOffNearEachEnd) {
  // With nobody to let out and no waiting time, the train soon goes on to leave, and one run sees
  // the effect at both ends.
  options.numCustomers = 0;
  options.trainDuration = 0;
  LoadStation();
  game->SpawnTrain();
  // The train can be destroyed while the frames are stepped, so it is held by a Ref, which can be
  // tested for that; a plain pointer would be left dangling.
  Ref<GameObject> train = engine->Find("Train(Clone)");
  ASSERT_TRUE(train);
  Ref<GameObject> vfx = train->transform()->Find("TrainVFX")->gameObject();
  StepFrames(1);
  ASSERT_TRUE(vfx->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return !vfx->activeSelf(); }, 30));
  ASSERT_EQ(TrainPhase(), 0);  // hidden as it nears the stop
  ASSERT_TRUE(StepUntil([&] { return TrainPhase() == 3; }, 30));
  EXPECT_TRUE(vfx->activeSelf());  // on again as it leaves
  // The train is tested first so that the effect is not read once its owner is gone. The assertion
  // after it then tells the two ways out of the loop apart.
  ASSERT_TRUE(StepUntil([&] { return !train || !vfx->activeSelf(); }, 30));
  ASSERT_TRUE(train) << "the effect stayed on to the end";
  // A squared distance of 5 is a radius of about 2.24, the same √5 at which the approach step
  // reports that the target is near.
  EXPECT_LT((train->transform()->position() - Vector3{14, 9, 0}).sqrMagnitude(), 5.0f);
}

TEST_F(TrainTest, LettingCustomersOutLastsItsFullLengthEvenOnAFullStation) {
  options.numCustomers = 3;
  options.maxCustomersInScene = 3;
  LoadStation();
  // The count is set by hand to the maximum, with no customer objects behind it, so the station
  // looks full and any customer found later must have come from this train.
  station->NumOfCustomersOnScene = 3;
  CallTrainAtTheStop();
  ASSERT_EQ(TrainPhase(), 1);
  // Three customers at one second each make 3 s. The frame already spent in CallTrainAtTheStop and
  // the rounding to whole frames account for the tolerance.
  EXPECT_NEAR(SecondsIn(1), 3.0f, 2 * kFrame);
  EXPECT_EQ(TrainPhase(), 2);
  EXPECT_TRUE(Customers().empty());
}

TEST_F(TrainTest, LetsOneCustomerOutPerInterval) {
  options.numCustomers = 3;
  options.maxCustomersInScene = 3;
  LoadStation();
  CallTrainAtTheStop();
  EXPECT_EQ(Customers().size(), 1u);
  // The first customer is out on the arrival frame. The extra frame here carries the clock safely
  // past the next one-second mark, and that margin still holds for the plain second stepped below.
  StepSeconds(1.0f + kFrame);
  EXPECT_EQ(Customers().size(), 2u);
  StepSeconds(1.0f);
  EXPECT_EQ(Customers().size(), 3u);
  EXPECT_EQ(station->NumOfCustomersOnScene, 3);
}

// One waiting time and the number of customers expected on the station by its end.
struct WaitCase {
  float duration;
  size_t spawned;
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.duration << " s"; }
class TrainWaitTest : public TrainTest, public ::testing::WithParamInterface<WaitCase> {};

// Topping up stops at the duration minus 3 s. A wait of 5 s leaves two seconds for it, in which
// three customers are expected; a wait of 2 s is over that limit from the start, so none come.
TEST_P(TrainWaitTest, TopsTheStationUpUntilThreeSecondsBeforeTheEndThenCallsBack) {
  options.numCustomers = 0;
  options.trainDuration = GetParam().duration;
  LoadStation();
  CallTrainAtTheStop();
  ASSERT_EQ(TrainPhase(), 2);
  // The flag is read 0.1 s before and 0.1 s after the end, at 4.9 s and 5.1 s for the longer wait,
  // which pins the moment without depending on an exact frame.
  StepSeconds(GetParam().duration - 0.1f);
  EXPECT_FALSE(station->TrainFinishWaitTime);
  StepSeconds(0.2f);
  EXPECT_TRUE(station->TrainFinishWaitTime);
  EXPECT_EQ(Customers().size(), GetParam().spawned);
}
INSTANTIATE_TEST_SUITE_P(Durations, TrainWaitTest, ::testing::Values(WaitCase{2, 0}, WaitCase{5, 3}));

TEST_F(TrainTest, LeavesOnlyOnceTheStationIsEmpty) {
  options.numCustomers = 0;
  options.trainDuration = 1;
  LoadStation();
  CallTrainAtTheStop();
  station->NumOfCustomersOnScene = 1;  // somebody still visits a shop
  // Three seconds is well past the one-second wait, so the customer count is the one thing left
  // that can hold the train in phase 2.
  StepSeconds(3);
  EXPECT_EQ(TrainPhase(), 2);
  station->NumOfCustomersOnScene = 0;
  StepFrames(2);
  EXPECT_EQ(TrainPhase(), 3);
}

// `before` and `after` are the completed-train count around one departure. Starting from 3, the
// departure is the fourth, which shows the interstitial and puts the count back to 0.
struct DepartureCase {
  int before;
  bool tutorialTrain;
  int summaries;
  int interstitials;
  int after;
};
void PrintTo(const DepartureCase& c, std::ostream* os) {
  *os << (c.tutorialTrain ? "tutorial train" : "train") << " after " << c.before;
}
class TrainDepartureTest : public TrainTest, public ::testing::WithParamInterface<DepartureCase> {};

TEST_P(TrainDepartureTest, CountsForTheCadenceAndStartsTheSummaryOnce) {
  const DepartureCase& c = GetParam();
  options.numCustomers = 0;
  options.trainDuration = 0;
  options.train.tutorialTrain = c.tutorialTrain;
  LoadStation();
  int summaries = 0, interstitials = 0;
  // The counters are declared before the subscriptions that capture them by reference, so they
  // outlive both.
  Event<>::Subscription counting(Salvadanaio::OnCollectRemainingCoins, [&] { ++summaries; });
  Event<>::Subscription interstitial(GameManager::OnShowInterstitial, [&] { ++interstitials; });
  game->TotalTrainCompletedAd = c.before;
  CallTrainAtTheStop();
  ASSERT_TRUE(StepUntil([&] { return TrainPhase() == 3; }, 2));
  // The count must already have changed when phase 3 begins, whereas the events are compared only
  // after the train's tree has ended, so that a second summary on the way out would be caught.
  EXPECT_EQ(game->TotalTrainCompletedAd, c.after);
  EXPECT_TRUE(engine->Find("Train(Clone)/TrainVFX"));
  ASSERT_TRUE(StepUntil([&] { return TrainTree() == nullptr; }, 30));
  EXPECT_EQ(summaries, c.summaries);
  EXPECT_EQ(interstitials, c.interstitials);
  EXPECT_TRUE(employeeButton->interactable);
  EXPECT_TRUE(stationCanvas->activeSelf());
}
INSTANTIATE_TEST_SUITE_P(Cadence, TrainDepartureTest,
                         ::testing::Values(DepartureCase{0, false, 1, 0, 1},  // its own summary
                                           DepartureCase{3, false, 1, 1, 0},  // the fourth: through the ad hand-off, once
                                           DepartureCase{0, true, 0, 0, 1},   // the tutorial train: none of its own
                                           DepartureCase{3, true, 1, 1, 0}));  // unless an advertisement is due

TEST_F(TrainTest, MoveTrainEasesTowardItsTargetAndStopsWithinReach) {
  LoadStation();
  auto* mover = engine->CreateObject("Mover")->AddComponent<MoveTrain>();
  mover->target = {10, 0, 0};
  StepFrames(1);
  const float x1 = mover->transform()->position().x;
  // The first frame covers the remaining distance × 0.8 × the frame time: 10 × 0.8 / 60 ≈ 0.133.
  EXPECT_NEAR(x1, 10 * 0.8f * kFrame, 1e-4f);
  mover->_stopMove = true;
  StepFrames(10);
  EXPECT_EQ(mover->transform()->position().x, x1);
  mover->_stopMove = false;
  // Easing alone would bring the mover almost onto the target in 20 s, so a gap that stays near
  // 0.3 shows that the reach stopped it. The last step before that is about 0.3 × 0.8 / 60 =
  // 0.004, hence a final gap above 0.29.
  StepSeconds(20);
  const float distance = 10 - mover->transform()->position().x;
  EXPECT_LE(distance, 0.3f);
  EXPECT_GT(distance, 0.29f);
}

}  // namespace
}  // namespace ws
