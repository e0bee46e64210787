// The claw machine: steering and its limits, the one drop, the way home, the prize paid into
// the purse and the visit's end, the two dead ends, and a whole grab through the real physics
// step and the claw's animation.
#include <cmath>
#include <vector>

#include "core/ticket_manager.h"
#include "minigames/claw_machine/claw_rig.h"
#include "minigames/claw_machine/clawmachine_reward.h"
#include "minigames/claw_machine/gancio_claw_machine.h"
#include "minigames/claw_machine/claw_hold_button.h"
#include "minigames/claw_machine/start_claw_machine_minigame.h"
#include "minigames/claw_machine/stranded_hint.h"
#include "platform/input/input.h"
#include "platform/media/animator.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "shops/shop_fixture.h"

namespace ws {
namespace {

// Builds a complete claw rig in a station shop with small round limits, so positions and times can
// be worked out by hand. Tests then call the machine's methods or feed input, step frames, and
// read the hook's place, the animator's state, the purse and the recorded exit times. A full game
// runs from drop to open clip, close clip, rise, trip home and payout. Some tests enter that chain
// partway, at MoveUp with Reward set by hand, to judge the later stages without physics. The
// shared state is the fixture's one claw, already started by the last line of SetUp.
class ClawTest : public testing::ShopTest {
 protected:
  void SetUp() override {
    LoadStation();
    game->CurrentShop = shop;
    exit_ = {GameManager::OnExitClawMachineShop, [this](ShopState&) { exits.push_back(engine->time().time); }};
    tickets = engine->CreateObject("TicketManager")->AddComponent<TicketManager>();
    ClawRigDef def;
    // Five units right of the Home object at x = -4, which gives the trip back a length to time.
    // The content reader refuses such a home, but the rig is built here without going through it.
    def.home = {1, 3};
    rig = BuildClawRig(*engine, nullptr, def);
    claw = rig.machine;
    claw->MinX = -4;
    claw->MaxX = 4;
    // The names run against the axis: MaxY is the lowest point the hook may reach and MinY the
    // highest, so MaxY must be the smaller number.
    claw->MaxY = -5;
    claw->MinY = 0;
    // Acts as a signed distance, not a speed. A drop adds it to the hook's height and a rise
    // subtracts it, each result then limited by MaxY or MinY.
    claw->YVelocity = -6;
    claw->Velocity = 3;
    home = engine->CreateObject("Home");
    home->transform()->SetPosition({-4, 3, 0});
    claw->InitialPos = home->transform();
    GameObject* drop = CreateUiObject(*engine, "Drop", CreateCanvas(*engine, "ClawCanvas")->transform());
    dropButton = drop->AddComponent<ClawHoldButton>();
    claw->touch = dropButton;
    claw->CoinRewardParticle = Burst("CoinBurst");
    claw->GemRewardParticle = Burst("GemBurst");
    claw->TicketRewardParticle = Burst("TicketBurst");
    claw->RewardBallSound = claw->gameObject()->AddComponent<AudioSource>();
    claw->RewardBallSound->clip = "Prize";
    // Runs the components' Start with all the references above already set, so a test begins with
    // a started machine.
    StepFrames(1);
  }

  // Nothing may emit by itself, because the prize test compares exact particle counts and expects
  // 10 from the payout and 0 elsewhere.
  ParticleSystem* Burst(const char* name) {
    auto* p = engine->CreateObject(name)->AddComponent<ParticleSystem>();
    p->main.playOnAwake = false;
    p->emission.enabled = false;
    return p;
  }
  // BuildPrizeBall hands back an inactive ball, so it is shown here. Its own Start, on a later
  // frame, gives it a kick to the right.
  ClawmachineReward* Ball(BallRewardType type, int32_t amount, Vector2 at) {
    GameObject* ball = BuildPrizeBall(*engine, nullptr, {.type = type, .amount = amount, .position = at});
    ball->SetActive(true);
    return ball->GetComponent<ClawmachineReward>();
  }
  // The box is 1 high and centred half a unit below `top`, so its upper face lies exactly there:
  // Floor(-2) centres it at -2.5.
  void Floor(float top) {
    GameObject* floor = engine->CreateObject("Floor");
    floor->transform()->SetPosition({0, top - 0.5f, 0});
    floor->AddComponent<BoxCollider2D>()->SetSize({20, 1});
  }
  float x() const { return claw->transform()->position().x; }
  float hookY() const { return rig.hook->transform()->localPosition().y; }
  /// Steps until `done` holds (at most `limit` seconds); the time it took.
  template <class F>
  double StepUntil(F done, float limit) {
    // The condition is checked before each frame, so one that already holds returns 0. Running out
    // of time is not reported: callers must check the condition again themselves.
    const double from = engine->time().time;
    while (!done() && engine->time().time - from < limit) StepFrames(1);
    return engine->time().time - from;
  }

  TicketManager* tickets = nullptr;
  ClawRigParts rig;
  GancioClawMachine* claw = nullptr;
  GameObject* home = nullptr;
  ClawHoldButton* dropButton = nullptr;
  std::vector<double> exits;
  // Declared after `exits` and therefore destroyed before it, since the handler writes into that
  // vector.
  Event<ShopState&>::Subscription exit_;
};

TEST_F(ClawTest, SteersWithinItsLimitsUntilTheDropAndIgnoresLeftAndRightAfterIt) {
  claw->MoveRight();
  EXPECT_TRUE(rig.animator->GetBool(GancioClawMachine::kClawMove));
  StepSeconds(0.5f);
  // From x = 1 at 3 units a second, half a second leads to 1 + 1.5 = 2.5; the margin allows about
  // one frame of travel.
  EXPECT_NEAR(x(), 2.5f, 0.06f);
  // Unlimited, two more seconds would bring it to 8.5, far past MaxX = 4.
  StepSeconds(2);
  EXPECT_EQ(x(), claw->MaxX) << "held against its limit it stays there";
  claw->StopMoveRight();
  EXPECT_FALSE(rig.animator->GetBool(GancioClawMachine::kClawMove));
  claw->MoveLeft();
  StepSeconds(0.5f);
  const float before = x();
  // About 1.5 back from the limit, near 2.5, the claw has room on both sides, so the later checks
  // on x cannot be satisfied by a limit holding it.
  EXPECT_LT(before, claw->MaxX);

  claw->MoveGancioVertical();
  EXPECT_FALSE(dropButton->interactable());
  StepSeconds(0.2f);
  EXPECT_LT(x(), before) << "a direction held while the drop starts keeps acting until it is released";
  claw->StopMoveLeft();
  const float dropped = x();
  claw->MoveLeft();
  claw->MoveRight();
  StepSeconds(0.5f);
  EXPECT_EQ(x(), dropped);
  EXPECT_FALSE(claw->moveLeft());
  EXPECT_FALSE(claw->moveRight());
  EXPECT_FALSE(rig.animator->GetBool(GancioClawMachine::kClawMove));
}

TEST_F(ClawTest, ADescentThatMeetsNoBallEndsAtItsLimitAndStrandsTheClaw) {
  Transform* canvas = CreateCanvas(*engine, "HintCanvas")->transform();
  auto* hint = CreateUiObject(*engine, "Hint", canvas)->AddComponent<StrandedHint>();
  hint->Claw = claw;
  hint->Leave = GetRectTransform(CreateUiObject(*engine, "Leave", canvas));
  hint->Hint = CreateUiObject(*engine, "Hand", canvas);
  hint->Hint->SetActive(false);
  // The drop aims at 0 - 4 = -4, below MaxY = -3, so the limit decides where it ends.
  claw->YVelocity = -4;
  claw->MaxY = -3;
  ASSERT_EQ(hookY(), 0);
  claw->MoveGancioVertical();
  StepSeconds(1.5f);
  EXPECT_LT(hookY(), -1);
  EXPECT_GT(hookY(), -3);
  // Partway down is not yet stranded; that takes a descent which has ended without a ball.
  EXPECT_FALSE(claw->Stranded());
  StepSeconds(1.6f);
  EXPECT_FLOAT_EQ(hookY(), -3) << "the target is limited to MaxY";
  EXPECT_TRUE(claw->DescentMissed());
  EXPECT_TRUE(claw->Stranded());
  StepSeconds(0.3f);
  EXPECT_TRUE(hint->Hint->activeSelf()) << "the way out is pointed out";
  EXPECT_GT(hint->Leave->localScale().x, 1.05f) << "and the leave control pulses";
  // Long enough for an open or close clip to begin if the missed descent had wrongly led on to
  // one.
  StepSeconds(5);
  EXPECT_EQ(rig.animator->currentStateName(), "Idle") << "nothing else starts";
  EXPECT_FALSE(rig.inner->enabled());
  claw->MoveGancioVertical();
  StepSeconds(3.1f);
  EXPECT_FLOAT_EQ(hookY(), -3) << "one drop a game";
  EXPECT_TRUE(exits.empty());
}

TEST_F(ClawTest, AnEmptyClawGoesHomeInTheTimeItsDistanceSaysAndPaysNothing) {
  const int32_t coins = economy->CurrentCoins;
  const int32_t gems = economy->CurrentGems;
  const int32_t ticketsBefore = tickets->CurrentTickets;
  // Places the hook as if a drop had taken it down, then MoveUp starts the rise without the clips
  // that normally lead to it.
  rig.hook->transform()->SetLocalPosition({0, -4, 0});
  claw->MoveUp();
  const double rose = StepUntil([&] { return rig.inner->enabled(); }, 2);
  // StepUntil sees the change only at the end of a frame, hence a margin counted in frames.
  EXPECT_NEAR(rose, 1.5, 1.5 * kFrame) << "the inner trigger comes on after the rise";
  // -4 + 6 gives 2, which MinY cuts to 0.
  EXPECT_FLOAT_EQ(hookY(), 0) << "up by YVelocity, limited to MinY";
  EXPECT_FLOAT_EQ(x(), 1);
  const double back = StepUntil([&] { return claw->home(); }, 5);
  EXPECT_NEAR(back, 2.05, 1.5 * kFrame) << "|1 - (-4)| / 2.5 + 0.05 seconds";
  EXPECT_FLOAT_EQ(x(), -4);
  EXPECT_TRUE(claw->Stranded());
  // Well beyond the 1.3 seconds after which a paid prize ends the visit.
  StepSeconds(3);
  EXPECT_TRUE(exits.empty()) << "an empty claw ends nothing";
  EXPECT_EQ(economy->CurrentCoins, coins);
  EXPECT_EQ(economy->CurrentGems, gems);
  EXPECT_EQ(tickets->CurrentTickets, ticketsBefore);
  EXPECT_EQ(Plays("Prize"), 0);
}

// One kind of prize and the only particle system it may set off. The burst's name also serves to
// find the object and to name the test.
struct Prize {
  BallRewardType type;
  const char* burst;
};

class ClawPrizeTest : public ClawTest, public ::testing::WithParamInterface<Prize> {};

TEST_P(ClawPrizeTest, APrizeBroughtHomeIsPaidIntoThePurseAndTheVisitEndsWithoutCoins) {
  const Prize p = GetParam();
  // A full purse is the case where a capped payment would lose the tickets.
  tickets->CurrentTickets = tickets->GetMaxTickets();
  const int32_t coins = economy->CurrentCoins;
  const int32_t gems = economy->CurrentGems;
  // Parked far from the claw, so no contact takes part; the next line names it the prize in place
  // of the inner trigger.
  ClawmachineReward* ball = Ball(p.type, 3, {-9, -9});
  claw->Reward = ball;
  claw->MoveUp();
  StepUntil([&] { return claw->paid(); }, 6);
  const double paidAt = engine->time().time;
  EXPECT_EQ(economy->CurrentCoins, coins + (p.type == BallRewardType::Coins ? 3 : 0));
  EXPECT_EQ(economy->CurrentGems, gems + (p.type == BallRewardType::Gems ? 3 : 0));
  EXPECT_EQ(tickets->CurrentTickets, tickets->GetMaxTickets() + (p.type == BallRewardType::Tickets ? 3 : 0))
      << "tickets are paid even above the maximum";
  // All three bursts are checked, so a payout that fires the wrong one or an extra one fails too.
  for (const char* burst : {"CoinBurst", "GemBurst", "TicketBurst"})
    EXPECT_EQ(engine->Find(burst)->GetComponent<ParticleSystem>()->particleCount(), burst == p.burst ? 10 : 0) << burst;
  EXPECT_EQ(Plays("Prize"), 1);
  EXPECT_FALSE(ball->gameObject()->activeSelf()) << "the prize ball is hidden";
  EXPECT_EQ(claw->Reward.get(), ball) << "never cleared";
  EXPECT_EQ(claw->paidBall(), ball);

  // 1.2 and then 1.4 seconds after the payment enclose the 1.3 second delay before the exit.
  StepSeconds(1.2f);
  EXPECT_TRUE(exits.empty());
  StepSeconds(0.2f);
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_NEAR(exits[0] - paidAt, 1.3, 1.5 * kFrame);
  EXPECT_EQ(game->CurrentShop, nullptr);
  // Further time must not raise the exit a second time.
  StepSeconds(2);
  EXPECT_EQ(exits.size(), 1u);
}

// The suffix must be unique and made of letters, digits or underscores for gtest to accept it,
// which the burst names are.
INSTANTIATE_TEST_SUITE_P(Types, ClawPrizeTest,
                         ::testing::Values(Prize{BallRewardType::Coins, "CoinBurst"}, Prize{BallRewardType::Gems, "GemBurst"},
                                           Prize{BallRewardType::Tickets, "TicketBurst"}),
                         [](const auto& p) { return std::string(p.param.burst); });

TEST_F(ClawTest, SoundsOffTheGameStillPaysQuietly) {
  game->SFXOn = false;
  claw->Reward = Ball(BallRewardType::Coins, 7, {-9, -9});
  const int32_t coins = economy->CurrentCoins;
  claw->MoveUp();
  StepUntil([&] { return claw->paid(); }, 6);
  EXPECT_EQ(economy->CurrentCoins, coins + 7);
  EXPECT_EQ(Plays("Prize"), 0);
}

// The whole sequence on a ball lying under the claw: the tip stops the descent through a real
// trigger contact, the open clip calls CloseClaw, the close clip calls MoveUp, the feet carry
// the ball up and home, and the inner trigger names it the prize.
TEST_F(ClawTest, GrabsABallLyingUnderItAndCarriesItHome) {
  Floor(-2);
  ClawmachineReward* ball = Ball(BallRewardType::Coins, 25, {1, -1.5f});
  StepSeconds(1);  // it rolls from its kick and settles against nothing but the floor
  // The kick from its Start has moved the ball away. It comes only once, so stopping the ball and
  // putting it back at the claw's x = 1 keeps it there.
  ball->RB->SetVelocity({});
  ball->transform()->SetPosition({1, -1.5f, 0});
  StepSeconds(0.5f);
  const int32_t coins = economy->CurrentCoins;

  claw->MoveGancioVertical();
  StepUntil([&] { return claw->StopClawMove; }, 3.5f);
  ASSERT_TRUE(claw->StopClawMove) << "the tip met the ball";
  EXPECT_FALSE(rig.tip->enabled()) << "the tip reacts once a game";
  const float stoppedAt = hookY();
  // Stopping above the limit shows that the contact ended the descent and not MaxY.
  EXPECT_GT(stoppedAt, claw->MaxY);
  StepFrames(2);
  EXPECT_EQ(hookY(), stoppedAt) << "the descent stops where it is";
  EXPECT_EQ(rig.animator->currentStateName(), "Open");

  StepUntil([&] { return rig.animator->currentStateName() == "Close"; }, 2);
  EXPECT_NEAR(hookY(), stoppedAt - 1.5f, 1e-3) << "closing lowers the hook by 1.5";
  StepUntil([&] { return rig.inner->enabled(); }, 3);
  // It lay at about -1.5 on the floor, so this height is reached only by being lifted.
  EXPECT_GT(ball->transform()->position().y, 0.5f) << "the ball came up in the claw";
  StepUntil([&] { return claw->paid(); }, 5);
  ASSERT_TRUE(claw->paid());
  EXPECT_NEAR(ball->transform()->position().x, -4, 0.3f) << "it rode home in the claw";
  EXPECT_EQ(claw->Reward.get(), ball);
  EXPECT_EQ(economy->CurrentCoins, coins + 25);
  EXPECT_FALSE(claw->Stranded());
  StepSeconds(1.4f);
  EXPECT_EQ(exits.size(), 1u);
}

TEST_F(ClawTest, StartShowsEveryBallWithAKickToTheRight) {
  std::vector<GameObject*> balls;
  for (int i = 0; i < 4; ++i)
    balls.push_back(BuildPrizeBall(*engine, nullptr, {.amount = i + 1, .position = {static_cast<float>(i) * 2 - 30, 0}}));
  // A new machine is needed because the fixture's has already run its Start, with no balls in its
  // list.
  auto* machine = engine->CreateObject("Machine")->AddComponent<GancioClawMachine>();
  for (GameObject* b : balls) machine->Balls.push_back(b);
  for (GameObject* b : balls) EXPECT_FALSE(b->activeSelf());
  StepFrames(1);  // Start: shuffled, then shown
  StepFrames(1);  // the balls' own Start kicks them
  std::vector<GameObject*> order;
  for (const Ref<GameObject>& b : machine->Balls) order.push_back(b.get());
  // The shuffle may give any order, the original included, so only the set of balls is compared.
  EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), balls.begin()));
  for (GameObject* b : balls) {
    ASSERT_TRUE(b->activeSelf());
    const Vector2 v = b->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, 5, 0.01f);
    // The wider margin than for x leaves room for gravity acting during the step.
    EXPECT_NEAR(v.y, 3, 0.5f);
  }
}

TEST_F(ClawTest, TheLauncherSlidesItsPanelInOverOneSecond) {
  GameObject* g = CreateUiObject(*engine, "Launcher", CreateCanvas(*engine, "Panel")->transform());
  RectTransform* panel = GetRectTransform(CreateUiObject(*engine, "Slide", g->transform()));
  panel->SetAnchoredPosition({0, -500});
  auto* launcher = g->AddComponent<StartClawMachineMinigame>();
  launcher->UIRect = panel;
  launcher->ease = Ease::Linear;
  StepSeconds(0.5f);
  // With a linear ease, half the time is half the way: (-500 - 37.75) / 2 = -268.875. The margin
  // covers a frame or so of movement.
  EXPECT_NEAR(panel->anchoredPosition().y, (-500 - 37.75f) / 2, 10);
  StepSeconds(0.55f);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, StartClawMachineMinigame::kSlideTargetY);
}

// The claw's buttons are held: released when the finger comes up, even off the button, when
// the touch is cancelled, or when the button goes off.
TEST_F(ClawTest, AHeldButtonReleasesWhereverItsTouchEndsAndWhenCancelled) {
  RectTransform* rt = GetRectTransform(dropButton->gameObject());
  rt->SetSize({100, 100});
  rt->SetAnchoredPosition({0, 0});
  dropButton->gameObject()->AddComponent<Image>();
  int pressed = 0, released = 0;
  auto p = Event<>::Subscription(dropButton->onPressed, [&] { ++pressed; });
  auto r = Event<>::Subscription(dropButton->onReleased, [&] { ++released; });
  Input& input = engine->Get<Input>();
  const Vector2 centre = rt->worldRect().center();

  input.FeedTouchBegin(1, centre);
  StepFrames(1);
  EXPECT_TRUE(dropButton->pressed());
  // The button reaches only 50 units from its centre, so this point is far outside it.
  input.FeedTouchMove(1, centre + Vector2{400, 200});
  StepFrames(1);
  EXPECT_TRUE(dropButton->pressed()) << "still held while the finger slides off";
  input.FeedTouchEnd(1, centre + Vector2{400, 200});
  StepFrames(1);
  EXPECT_FALSE(dropButton->pressed());
  EXPECT_EQ(released, 1);

  input.FeedTouchBegin(2, centre);
  StepFrames(1);
  input.FeedTouchCancel(2);
  StepFrames(1);
  EXPECT_EQ(released, 2);

  input.FeedTouchBegin(3, centre);
  StepFrames(1);
  dropButton->SetInteractable(false);
  // Checked without stepping a frame: switching off releases the held button at once.
  EXPECT_EQ(released, 3);
  input.FeedTouchEnd(3, centre);
  input.Tap(centre, 4);
  StepFrames(3);
  // The three presses are touches 1 to 3; the tap with id 4 adds none, and the late end of touch 3
  // adds no second release.
  EXPECT_EQ(pressed, 3) << "a switched-off button takes no press";
  EXPECT_EQ(released, 3);
}

}  // namespace
}  // namespace ws
