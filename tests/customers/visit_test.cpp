// A customer's visit as its tree runs it: the wish, the pick, the shop, the walk back, the
// angry return and the train's call-back.
#include <ostream>

#include "customers/activate_tappeto_action.h"
#include "customers/customer_angry_return_to_train.h"
#include "customers/customer_exit_idle_action.h"
#include "customers/customer_idle_done_condition.h"
#include "customers/desire_fulfilled.h"
#include "customers/idle_customer_action.h"
#include "customers/initial_patrol_action.h"
#include "customers/pat_customer_patrol.h"
#include "customers/patrol_action.h"
#include "platform/ui/ui_image.h"
#include "station/station_fixture.h"

namespace ws {
namespace {

class VisitTest : public testing::StationTest {
 protected:
  // Not in SetUp, because the tests set their options first and the station is loaded with them.
  void Load() {
    LoadStation();
    StepFrames(1);
  }
  Image* WishFill(Customer* c) const {
    return c->transform()->Find("WishCanvas")->Find("Wishbar")->Find("Patience")->Find("Fill")->gameObject()->GetComponent<Image>();
  }
  GameObject* Part(Customer* c, const char* name) const { return c->transform()->Find(name)->gameObject(); }
  /// Steps until the customer is gone; false if it is still there after `seconds`.
  bool StepUntilGone(Customer* c, float seconds) {
    // The customer is destroyed on boarding, so only the Ref may be asked afterwards. Callers must
    // not touch their pointer once this has returned true.
    Ref<Customer> ref(c);
    return StepUntil([&] { return !ref; }, seconds);
  }
  /// Picks the customer once it wishes, and waits until it stands at its open shop.
  void ServeUntilAtTheShop(Customer* c) {
    ASSERT_TRUE(StepUntil([&] { return c->Shop && Part(c, "WishCanvas")->activeSelf(); }, 10));
    // The bar's fill becomes visible only after the thinking dots, so the pick falls into the wish
    // itself and not into the dots before it.
    ASSERT_TRUE(StepUntil([&] { return WishFill(c)->gameObject()->activeInHierarchy(); }, 10));
    c->CustomerIsChosen();
    // CurrentShop alone would not prove arrival, since it is claimed as soon as the pick is
    // noticed, before the walk. The scene name is what shows that the shop has opened.
    ASSERT_TRUE(StepUntil([&] { return game->CurrentShop && c->Shop->sceneToLoad() == "Mini"; }, 20));
    EXPECT_EQ(game->CurrentShop, c->Shop);
    EXPECT_EQ(c->Shop->ShopCustomer, c);
    EXPECT_FALSE(camera->CameraCanMove);
  }
};

TEST_F(VisitTest, TwoWishesKeepAThirdCustomerFromWishingUntilOneIsReleased) {
  options.strollTime = 0.3f;
  options.thinkingTime = 0.2f;
  Load();
  Customer* a = PlaceCustomer(0, {-6, -2, 0});
  Customer* b = PlaceCustomer(1, {6, -2, 0});
  ASSERT_TRUE(StepUntil([&] { return a->Shop && b->Shop; }, 5));
  Customer* c = PlaceCustomer(2, {0, -2, 0});
  // Strolling and thinking take half a second together, so after three seconds only the limit of
  // two wishes can be holding the third customer back.
  StepSeconds(3);
  EXPECT_EQ(game->NumberOfShopsOccupied, 2);
  EXPECT_EQ(c->Shop, nullptr);

  // Being served does not free a place: the first customer still counts while it is at its shop.
  ServeUntilAtTheShop(a);
  EXPECT_EQ(c->Shop, nullptr);
  a->CustomerCanExitShop(true);  // the minigame's end, through the shop
  // The test releases the customer directly instead of through game->Exit, so it has to clear the
  // claimed shop itself.
  game->CurrentShop = nullptr;
  ASSERT_TRUE(StepUntil([&] { return c->Shop != nullptr; }, 5));
  // One place was given up and taken again at once by the third customer, so the number is back at
  // two.
  EXPECT_EQ(game->NumberOfShopsOccupied, 2);
  EXPECT_EQ(a->Shop, nullptr);
  EXPECT_EQ(a->AI->maxSpeed, 4);
}

TEST_F(VisitTest, TheWishBarEmptiesOverTheWishTime) {
  Load();
  Customer* c = HeldCustomer(0, {0, 0, 0});
  c->Shop = shops[0];
  // The task runs by itself, without the customer's tree, so the test fills in what the tree would
  // have provided: the customer, its shop and the bar.
  auto* wish = RunTask<DesireFulfilled>();
  wish->CustomerAI = c;
  wish->FillImage = WishFill(c);
  StepFrames(300);  // five seconds
  // 300 frames are five seconds, a quarter of the 20-second wish, so the bar has gone from 1 to
  // 0.75.
  EXPECT_NEAR(WishFill(c)->fillAmount, 0.75f, 1e-4f);
  EXPECT_TRUE(wish->running());
  // A running wish claims no shop. That happens only when the customer is picked.
  EXPECT_EQ(game->CurrentShop, nullptr);
}

TEST_F(VisitTest, ACustomerPickedDuringTheDotsGoesToItsShopOnTheFirstTick) {
  Load();
  Customer* c = HeldCustomer(0, {0, 0, 0});
  c->Shop = shops[1];
  // The pick comes before the task has started. It must be remembered and honoured on the first
  // tick instead of being lost.
  c->CustomerIsChosen();
  auto* wish = RunTask<DesireFulfilled>();
  wish->CustomerAI = c;
  StepFrames(1);
  EXPECT_EQ(wish->status(), TaskStatus::Success);
  EXPECT_EQ(game->CurrentShop, shops[1]);
}

struct PenaltyCase {
  int bank;
  int earnings;
  int bankAfter;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PenaltyCase. It makes a failure show the values rather than raw bytes.
void PrintTo(const PenaltyCase& c, std::ostream* os) { *os << "bank " << c.bank << ", earnings " << c.earnings; }
class AngryReturnTest : public VisitTest, public ::testing::WithParamInterface<PenaltyCase> {};

TEST_P(AngryReturnTest, AnExpiredWishTakesHalfTheEarningsRoundedDown) {
  Load();
  Customer* c = HeldCustomer(0, {0, 0, 0});
  shops[0]->ShopEarnings = GetParam().earnings;
  c->Shop = shops[0];
  // The shop was handed over without the tree, so its place is counted by hand for the task to
  // give back.
  game->NumberOfShopsOccupied = 1;
  bank->Guadagno = GetParam().bank;
  auto* angry = RunTask<CustomerAngryReturnToTrain>();
  angry->CustomerAI = c;
  angry->AngryImage = Part(c, "AngryFace");
  angry->WishCanvas = Part(c, "WishCanvas");
  StepFrames(1);
  EXPECT_EQ(bank->Guadagno, GetParam().bankAfter);
  EXPECT_EQ(game->NumberOfShopsOccupied, 0);
  EXPECT_EQ(c->Shop, nullptr);
  EXPECT_TRUE(Part(c, "AngryFace")->activeSelf());
  EXPECT_EQ(c->AI->destination, kBoarding);
}
// Half of 25 rounds down to 12, which leaves 88. Half of 1 is 0, so nothing is taken. Half of 30
// is 15, more than the 5 in the bank, which stops at 0.
INSTANTIATE_TEST_SUITE_P(Earnings, AngryReturnTest,
                         ::testing::Values(PenaltyCase{100, 25, 88}, PenaltyCase{100, 1, 100}, PenaltyCase{5, 30, 0}));

TEST_F(VisitTest, AnUnansweredWishSendsTheCustomerBackAngryAndItBoards) {
  options.strollTime = 0.2f;
  options.thinkingTime = 0.2f;
  // Nobody picks the customer, so after one second the tree itself moves on to the angry return.
  options.wishTime = 1;
  Load();
  bank->Guadagno = 100;
  Customer* c = PlaceCustomer(0, {-6, -2, 0});
  ASSERT_TRUE(StepUntil([&] { return Part(c, "AngryFace")->activeSelf(); }, 10));
  // The same halving as in the cases above, now reached through the tree: 12 coins are gone.
  EXPECT_EQ(bank->Guadagno, 88);
  EXPECT_EQ(game->NumberOfShopsOccupied, 0);
  EXPECT_FALSE(Part(c, "WishCanvas")->activeSelf());
  EXPECT_EQ(c->AI->maxSpeed, 2);  // not hurried
  ASSERT_TRUE(StepUntilGone(c, 30));
  EXPECT_EQ(station->NumOfCustomersOnScene, 0);
  EXPECT_TRUE(station->PreviousCustomers.empty());
}

TEST_F(VisitTest, AServedCustomerPaysAndWalksBackAtWalkingSpeed) {
  options.strollTime = 0.2f;
  options.thinkingTime = 0.2f;
  Load();
  Customer* c = PlaceCustomer(0, {-6, -2, 0});
  ServeUntilAtTheShop(c);
  // The shop is kept here because the release clears the customer's own pointer, and the earnings
  // are compared further down.
  ShopState* shop = c->Shop;
  EXPECT_FALSE(c->AI->canMove);
  c->CustomerCanExitShop(true);
  game->CurrentShop = nullptr;
  // One frame is enough for the tree to see the release, give back the shop and start the walk.
  StepFrames(1);
  EXPECT_EQ(c->Shop, nullptr);
  EXPECT_EQ(c->AI->maxSpeed, 4);
  EXPECT_TRUE(c->AI->canMove);
  // Both flags are cleared again, so the finished visit cannot be taken for a new pick or a new
  // release.
  EXPECT_FALSE(c->CustomerChosen);
  EXPECT_FALSE(c->CustomerCanGO);
  EXPECT_FALSE(Part(c, "WishCanvas")->activeSelf());
  EXPECT_EQ(game->NumberOfShopsOccupied, 0);
  ASSERT_EQ(engine->FindObjectsOfType<CoinTown>().size(), 1u);
  EXPECT_EQ(engine->FindObjectsOfType<CoinTown>()[0]->CoinReward, shop->ShopEarnings);
  ASSERT_TRUE(StepUntilGone(c, 30));
  EXPECT_EQ(station->NumOfCustomersOnScene, 0);
}

TEST_F(VisitTest, TheTrainsCallBackCutsAStrollShortAndTheCustomerBoards) {
  // A minute of strolling is far longer than the test runs, so only the call-back can end it.
  options.strollTime = 60;
  Load();
  Customer* c = PlaceCustomer(0, {-6, -2, 0});
  StepSeconds(1);
  station->TrainFinishWaitTime = true;
  StepFrames(1);
  EXPECT_EQ(c->AI->maxSpeed, 8);
  EXPECT_TRUE(Part(c, "Smoke")->activeSelf());
  ASSERT_TRUE(StepUntilGone(c, 10));
  EXPECT_EQ(station->NumOfCustomersOnScene, 0);
  EXPECT_TRUE(station->PreviousCustomers.empty());
}

TEST_F(VisitTest, TheCallBackNeverCutsAWishOrAVisitShort) {
  options.strollTime = 0.2f;
  options.thinkingTime = 0.2f;
  Load();
  Customer* c = PlaceCustomer(0, {-6, -2, 0});
  ASSERT_TRUE(StepUntil([&] { return c->Shop != nullptr; }, 5));
  // The call-back comes once the customer has its shop. The pick, the walk and the opening of the
  // shop must all go through regardless.
  station->TrainFinishWaitTime = true;
  ServeUntilAtTheShop(c);
  StepSeconds(2);
  // Two seconds later the customer still holds its shop, shows no smoke and is still counted on
  // the scene.
  EXPECT_NE(c->Shop, nullptr);
  EXPECT_FALSE(Part(c, "Smoke")->activeSelf());
  EXPECT_EQ(station->NumOfCustomersOnScene, 1);
}

enum class WalkBack { Served, Angry };
// Both ways back to the train, after a visit and after an expired wish, are interrupted by the
// call-back and must end alike.
class InterruptedWalkBackTest : public VisitTest, public ::testing::WithParamInterface<WalkBack> {};

TEST_P(InterruptedWalkBackTest, LeavesTheCustomerAliveForTheHurriedReturnWhichCountsItOffOnce) {
  options.strollTime = 0.2f;
  options.thinkingTime = 0.2f;
  // The angry case lets the wish run out after half a second, while the served case needs it long
  // enough for the pick.
  options.wishTime = GetParam() == WalkBack::Angry ? 0.5f : 20;
  Load();
  Customer* c = PlaceCustomer(0, {-6, -2, 0});
  if (GetParam() == WalkBack::Served) {
    ServeUntilAtTheShop(c);
    // A lost minigame shows the angry face for three seconds, so it is still up when the call-back
    // arrives and the hurried return has to hide it.
    c->CustomerCanExitShop(false);
    game->CurrentShop = nullptr;
  }
  // No shop and the boarding point as destination: this holds for both cases once the walk back
  // has begun.
  ASSERT_TRUE(StepUntil([&] { return c->Shop == nullptr && c->AI->destination == kBoarding; }, 10));
  StepSeconds(0.5f);
  Ref<Customer> alive(c);
  station->TrainFinishWaitTime = true;
  StepFrames(2);
  // Breaking off the first walk back must not remove the customer, because the hurried return
  // still has to bring it to the train.
  ASSERT_TRUE(alive);
  EXPECT_EQ(c->AI->maxSpeed, 8);
  EXPECT_FALSE(Part(c, "AngryFace")->activeSelf());
  ASSERT_TRUE(StepUntilGone(c, 10));
  // Counting off in both the broken and the hurried return would give -1 here.
  EXPECT_EQ(station->NumOfCustomersOnScene, 0);
  EXPECT_TRUE(station->PreviousCustomers.empty());
  EXPECT_EQ(game->NumberOfShopsOccupied, 0);
}
// The last argument names each case in the test's name, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Both, InterruptedWalkBackTest, ::testing::Values(WalkBack::Served, WalkBack::Angry),
                         [](const auto& param) { return param.param == WalkBack::Served ? "Served" : "Angry"; });

TEST_F(VisitTest, StrollingEndsOnTheFirstTickPastItsTime) {
  Load();
  Customer* c = HeldCustomer(0, {0, 0, 0});
  auto* stroll = RunTask<InitialPatrolAction>();
  stroll->CustomerAI = c;
  auto* patStroll = RunTask<PatCustomerPatrol>();
  // A quarter of a second is exact in binary, so forty steps add up to exactly ten seconds with no
  // rounding. The time must be exceeded, not just reached, so both tasks still run.
  StepFrames(40, 0.25f);  // ten seconds: not yet past
  EXPECT_TRUE(stroll->running());
  EXPECT_TRUE(patStroll->running());
  StepFrames(1, 0.25f);
  // The two strolls end at the same moment but with opposite results, which a tree that contains
  // them has to allow for.
  EXPECT_EQ(stroll->status(), TaskStatus::Failure);
  EXPECT_EQ(patStroll->status(), TaskStatus::Success);
}

TEST_F(VisitTest, AStrollerKeepsItsWanderPointWhileWalkingAndPicksANewOneOnArrival) {
  Load();
  Customer* c = HeldCustomer(0, {0, 0, 0});
  c->AI->maxSpeed = 6;
  auto* stroll = RunTask<InitialPatrolAction>();
  stroll->CustomerAI = c;
  // Long enough that the stroll cannot end by its time while the test waits for arrival.
  stroll->Time = 60;
  StepFrames(1);
  const Vector3 first = c->AI->destination;
  EXPECT_NE(std::find(game->Patrols.begin(), game->Patrols.end(), first), game->Patrols.end());
  // Some frames for the agent to take up the path, after which the destination must stay put with
  // no new search pending.
  StepFrames(10);
  ASSERT_TRUE(c->AI->hasPath());
  EXPECT_FALSE(c->AI->reachedEndOfPath());
  EXPECT_EQ(c->AI->destination, first);
  EXPECT_FALSE(c->AI->pathPending());
  // The new choice may fall on the same point again, so a pending search counts as a new pick just
  // as a changed destination does.
  ASSERT_TRUE(StepUntil([&] { return c->AI->pathPending() || !(c->AI->destination == first); }, 10));
  EXPECT_LT(Vector3::Distance(c->transform()->position(), first), 0.5f);
}

TEST_F(VisitTest, APatrolStepWaitsOnlyForAWalkTheAgentHasTakenUp) {
  Load();
  Customer* c = HeldCustomer(0, {0, 0, 0});
  c->AI->maxSpeed = 6;
  auto* step = RunTask<PatrolAction>();
  step->CustomerAI = c;
  StepFrames(1);  // a new destination, not yet taken up: done at once
  EXPECT_EQ(step->status(), TaskStatus::Success);
  EXPECT_NE(std::find(game->Patrols.begin(), game->Patrols.end(), c->AI->destination), game->Patrols.end());

  // Now the agent takes up the destination chosen above, so the next task meets a walk that is
  // under way.
  c->AI->SearchPath();
  StepFrames(2);
  // A second task is needed, as the first has already finished. This one stays running until the
  // agent reaches the end of its path.
  auto* walk = RunTask<PatrolAction>();
  walk->CustomerAI = c;
  StepFrames(1);
  EXPECT_TRUE(walk->running());
  ASSERT_TRUE(StepUntil([&] { return walk->status() == TaskStatus::Success; }, 10));
  EXPECT_TRUE(c->AI->reachedEndOfPath());
}

TEST_F(VisitTest, TheSmallTasksSucceedAtOnceAndTheCarpetComesIntoView) {
  Load();
  GameObject* basket = engine->CreateObject("Cesto");
  GameObject* carpet = engine->CreateObject("Tappeto");
  GameObject* puff = engine->CreateObject("Puff");
  // All three start hidden, so finding them active afterwards can only be the task's doing.
  for (GameObject* g : {basket, carpet, puff}) g->SetActive(false);
  auto* tappeto = RunTask<ActivateTappetoAction>();
  tappeto->CestoObject = basket;
  tappeto->TappetoObject = carpet;
  tappeto->ParticlePuff = puff;
  // These tasks are given no customer or other data and must still succeed on their first tick, so
  // that a tree passes straight through them.
  Task* idle[] = {RunTask<IdleCustomerAction>(), RunTask<CustomerExitIdleAction>(), RunTask<CustomerIdleDoneCondition>()};
  StepFrames(1);
  EXPECT_EQ(tappeto->status(), TaskStatus::Success);
  for (GameObject* g : {basket, carpet, puff}) EXPECT_TRUE(g->activeSelf());
  for (Task* t : idle) EXPECT_EQ(t->status(), TaskStatus::Success);
}

}  // namespace
}  // namespace ws
