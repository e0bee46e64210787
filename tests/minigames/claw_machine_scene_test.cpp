// The claw machine played through its registered scene, built from the shipped data: the
// buttons are held and tapped as a player's finger would, the claw grabs through the real
// physics step, and the visit ends either by itself after a prize or through the leave control.
#include <algorithm>

#include "core/economy_manager.h"
#include "core/ticket_manager.h"
#include "minigames/claw_machine/claw_machine_builder.h"
#include "minigames/claw_machine/claw_machine_content.h"
#include "minigames/kit/minigame_content.h"
#include "minigames/claw_machine/clawmachine_reward.h"
#include "minigames/claw_machine/gancio_claw_machine.h"
#include "minigames/claw_machine/stranded_hint.h"
#include "minigames/claw_machine/start_claw_machine_minigame.h"
#include "minigames/minigame_fixture.h"
#include "platform/ui/ui_text.h"

namespace ws {
namespace {

// Plays whole visits to the claw machine by pointer input and frame steps, then compares the
// purses, the session and the customer with what the visit should have left. Open must run first,
// since it loads the scene and fills the pointers that the helpers read. The balls fall under
// physics, so a test that aims or drops waits for them to settle. A paid prize leads to a visit
// that closes by itself, whereas a missed descent leaves the session open until the leave control
// is tapped.
class ClawSceneTest : public testing::MinigameTest {
 protected:
  void Open() {
    ASSERT_NO_FATAL_FAILURE(testing::KeepShippedMinigameContent());
    // The callback adds a ticket manager, whose balance the prize test compares before and after
    // the drop.
    MinigameTest::Open(kClawMachineScene, [this] {
      tickets = engine->CreateObject("TicketManager")->AddComponent<TicketManager>();
    });
    scene = engine->GetSceneByName(kClawMachineScene);
    // Other scenes may be loaded beside this one, so only objects belonging to the claw machine's
    // scene are collected.
    for (const auto& o : engine->objects())
      if (o->scene() == scene) {
        if (auto* c = o->GetComponent<GancioClawMachine>()) claw = c;
        if (auto* b = o->GetComponent<ClawmachineReward>()) balls.push_back(b);
      }
    ASSERT_NE(claw, nullptr);
  }
  float x() const { return claw->transform()->position().x; }
  /// The ball lying highest that the claw can reach, once they have settled.
  ClawmachineReward* Highest() const {
    ClawmachineReward* best = nullptr;
    for (ClawmachineReward* b : balls) {
      const Vector3 p = b->transform()->position();
      // Both limits count as reachable. The strict comparison keeps the earlier ball on a tie:
      // heights 1.0, 1.4 and 1.4 give the second. With no ball in reach the result stays null.
      if (p.x >= claw->MinX && p.x <= claw->MaxX && (!best || p.y > best->transform()->position().y)) best = b;
    }
    return best;
  }
  /// Holds the button at `path` until the claw is at `targetX` (or the limit), then lets go.
  void SteerTo(const char* path, float targetX) {
    EventSystem& events = engine->Get<EventSystem>();
    const Vector2 at = ScreenOf(path);
    events.ProcessPointer(0, PointerPhase::Down, at);
    // Decided once, before the claw moves, so passing the target ends the hold instead of turning
    // the comparison round. For a target of 1.0 to the right, the button is let go once x reaches
    // 0.97. The button at `path` must match this direction, or the hold lasts until the 600 frames
    // are used up.
    const bool right = targetX > x();
    for (int i = 0; i < 600 && (right ? x() < targetX - 0.03f : x() > targetX + 0.03f); ++i) StepFrames(1);
    events.ProcessPointer(0, PointerPhase::Up, at + Vector2{300, 300});  // released off the button
  }
  template <class F>
  void StepUntil(F done, float seconds) {
    // The condition is tested before each step, so one that already holds costs no frame. Running
    // out of time is not reported, and callers must check the condition again afterwards.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) StepFrames(1);
  }

  TicketManager* tickets = nullptr;
  Scene* scene = nullptr;
  // Null until Open finds it. Like the balls, it belongs to the scene and must not be read once
  // the visit has closed that scene.
  GancioClawMachine* claw = nullptr;
  std::vector<ClawmachineReward*> balls;
};

TEST_F(ClawSceneTest, ThePanelSlidesUpAndEveryBallShowsWhatItPays) {
  Open();
  RectTransform* panel = GetRectTransform(At("ClawMachineCanvas/PlayArea/Controls"));
  ASSERT_NE(panel, nullptr);
  EXPECT_LT(panel->anchoredPosition().y, -200) << "below the screen at first";
  StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, StartClawMachineMinigame::kSlideTargetY);
  EXPECT_EQ(session->phase(), MinigamePhase::Running) << "the claw needs no start signal";
  // Compared with the loaded content and not a fixed number, so balls can be added to the data
  // without touching this test.
  ASSERT_EQ(balls.size(), MinigameContent<ClawMachineContent>().balls.size());
  for (ClawmachineReward* ball : balls) {
    EXPECT_TRUE(ball->gameObject()->activeSelf());
    Text* amount = ball->GetComponentInChildren<Text>();
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text, std::to_string(ball->BallReward));
  }
}

TEST_F(ClawSceneTest, SteeredOverABallTheDropWinsItsPrizeAndTheVisitEndsWithoutCoins) {
  Open();
  StepSeconds(3.5f);  // the panel is up and the balls have settled
  ClawmachineReward* ball = Highest();
  ASSERT_NE(ball, nullptr);
  SteerTo("ClawMachineCanvas/PlayArea/Controls/Right", ball->transform()->position().x);
  EXPECT_FALSE(claw->moveRight()) << "released off the button all the same";
  // Wider than the 0.03 at which SteerTo lets go, because the claw moves in whole frames and can
  // stop a little past that point.
  EXPECT_NEAR(x(), ball->transform()->position().x, 0.1f);
  const int32_t coins = economy->CurrentCoins, gems = economy->CurrentGems, ticketsBefore = tickets->CurrentTickets;
  Tap(ScreenOf("ClawMachineCanvas/PlayArea/Controls/Drop"));
  StepUntil([&] { return claw->paid(); }, 14);
  ASSERT_TRUE(claw->paid());
  // The physics may lift a different ball from the one steered to, so the prize is taken from the
  // claw and not assumed.
  ClawmachineReward* prize = claw->paidBall();
  ASSERT_NE(prize, nullptr);
  const int32_t paid = prize->BallReward;
  const BallRewardType kind = prize->rewardType;  // the ball goes with the scene
  // Every purse is checked, including those that must not change: a Gems ball worth 3 means gems
  // up by 3, with coins and tickets up by 0.
  EXPECT_EQ(economy->CurrentCoins - coins, prize->rewardType == BallRewardType::Coins ? paid : 0);
  EXPECT_EQ(economy->CurrentGems - gems, prize->rewardType == BallRewardType::Gems ? paid : 0);
  EXPECT_EQ(tickets->CurrentTickets - ticketsBefore, prize->rewardType == BallRewardType::Tickets ? paid : 0);
  StepFrames(1);
  EXPECT_TRUE(session->won());
  EXPECT_EQ(At("ClawMachineCanvas/PlayArea/Prize/Amount")->GetComponent<Text>()->text, "+" + std::to_string(paid));
  EXPECT_EQ(At("ClawMachineCanvas/Leave"), nullptr) << "the claw ends the visit itself";
  StepSeconds(1.4f);
  EXPECT_TRUE(customer->CustomerCanGO);
  EXPECT_FALSE(customer->Anger->activeSelf());
  EXPECT_EQ(game->CurrentShop, nullptr);
  // Compared again now that the visit is over, so coins paid for the win itself would show as a
  // surplus. It uses the copied kind because the ball may be gone by now.
  EXPECT_EQ(economy->CurrentCoins - coins, kind == BallRewardType::Coins ? paid : 0) << "no coins for the visit";
  StepFrames(2);
  EXPECT_EQ(engine->GetSceneByName(kClawMachineScene), nullptr);
}

TEST_F(ClawSceneTest, ADropOverTheChuteMeetsNothingAndTheLeaveControlEndsTheVisitAsALoss) {
  Open();
  StepSeconds(3.5f);
  // Dropped without steering first, so the claw comes down where it starts, over the chute.
  Tap(ScreenOf("ClawMachineCanvas/PlayArea/Controls/Drop"));
  StepSeconds(3.2f);
  ASSERT_TRUE(claw->DescentMissed());
  StepFrames(1);
  ASSERT_NE(At("ClawMachineCanvas/Stranded"), nullptr) << "the way out is pointed at";
  EXPECT_FALSE(session->ended()) << "a stranded claw ends nothing by itself";
  // More than twice the 1.4 seconds in which a won visit closes, so a stranded one that ended by
  // itself would be noticed.
  StepSeconds(3);
  EXPECT_FALSE(customer->CustomerCanGO);
  Tap(ScreenOf("ClawMachineCanvas/Leave"));
  EXPECT_TRUE(session->ended());
  EXPECT_FALSE(session->won());
  StepFrames(2);  // the scene goes
  EXPECT_TRUE(customer->CustomerCanGO);
  EXPECT_TRUE(customer->Anger->activeSelf());
}

}  // namespace
}  // namespace ws
