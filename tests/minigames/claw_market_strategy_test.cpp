// The bot's strategies for the claw machine and the market, played on the registered scenes
// through screen input only: without mistakes they win, with every decision wrong they lose,
// the claw's through the leave control; and the claw's strategy tallies what the claw paid.
#include <map>
#include <memory>
#include <string>

#include "core/ticket_manager.h"
#include "minigames/claw_machine/claw_machine_builder.h"
#include "minigames/claw_machine/clawmachine_reward.h"
#include "minigames/claw_machine/gancio_claw_machine.h"
#include "minigames/kit/minigame_strategy.h"
#include "minigames/minigame_fixture.h"
#include "minigames/shopping_list/shopping_list_builder.h"
#include "platform/input/input.h"

namespace ws {
namespace {

struct Play {
  const char* scene;
  float mistakeRate;
  bool wins;
};

class StrategyTest : public testing::MinigameTest, public ::testing::WithParamInterface<Play> {
 protected:
  /// Opens the scene and lets its strategy play it until the visit is over.
  void PlayThrough(const Play& p) {
    ASSERT_NO_FATAL_FAILURE(testing::KeepShippedMinigameContent());
    Open(p.scene, [this] { engine->CreateObject("TicketManager")->AddComponent<TicketManager>(); });
    const MinigameRegistration* minigame = ShippedMinigames().Find(p.scene);
    strategy = minigame->strategy();
    Scene* scene = engine->GetSceneByName(p.scene);
    strategy->Begin(*engine, *scene, *session);
    for (const auto& o : engine->objects())
      if (o->scene() == scene)
        if (auto* c = o->GetComponent<GancioClawMachine>()) claw = c;
    SeededRandom random(11);
    BotHands hands(*engine, random, p.mistakeRate);
    // The scene, and with it the session and the claw, goes when the visit ends.
    Ref<MinigameSession> visit = session;
    Ref<GancioClawMachine> machine = claw;
    for (int frame = 0; frame < 60 * 40 && !customer->CustomerCanGO; ++frame) {
      StepFrames(1);
      if (visit && !visit->ended() && engine->Get<Input>().pendingEvents() == 0) strategy->Act(hands);
      if (machine && machine->paid() && !paidAmount) paidAmount = machine->paidBall()->BallReward;
      // As the bot does: the tally is taken when the end is first seen, or when the scene goes.
      if ((!visit || visit->ended()) && !tallied) {
        tallied = true;
        won = visit && visit->won();
        strategy->Tally(paid);
      }
    }
  }
  std::unique_ptr<MinigameStrategy> strategy;
  GancioClawMachine* claw = nullptr;
  int32_t paidAmount = 0;
  bool tallied = false;
  bool won = false;
  std::map<std::string, int64_t> paid;
};

TEST_P(StrategyTest, PlaysTheSceneThroughTheScreenToTheEndOfTheVisit) {
  const Play p = GetParam();
  PlayThrough(p);
  ASSERT_TRUE(customer->CustomerCanGO) << "the visit ended";
  EXPECT_EQ(won, p.wins);
  if (claw) {
    EXPECT_EQ(paidAmount > 0, p.wins);
    int64_t total = 0;
    for (auto& [kind, amount] : paid) total += amount;
    EXPECT_EQ(total, paidAmount) << "the tally is the prize paid";
    EXPECT_EQ(customer->Anger->activeSelf(), !p.wins) << "left empty-handed through the leave control";
  } else {
    EXPECT_TRUE(paid.empty()) << "the market pays nothing of its own";
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, StrategyTest,
                         ::testing::Values(Play{kClawMachineScene, 0, true}, Play{kClawMachineScene, 1, false},
                                           Play{kShoppingListScene, 0, true}, Play{kShoppingListScene, 1, false}),
                         [](const auto& play) {
                           std::string name = play.param.scene;
                           std::erase(name, ' ');
                           return name + (play.param.wins ? "Wins" : "Loses");
                         });

}  // namespace
}  // namespace ws
