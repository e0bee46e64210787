// The bot's strategies for the ice-cream shop's minigames, each playing a whole visit of its
// registered scene from the shipped data through the screen: without mistakes it wins, and
// when every decision goes wrong it loses.
#include <string>

#include "minigames/ice_mixer/ice_mixer_builder.h"
#include "minigames/ice_tapping/ice_tapping_builder.h"
#include "minigames/kit/minigame_strategy.h"
#include "minigames/kit/shipped_minigames.h"
#include "minigames/minigame_fixture.h"
#include "minigames/rolled_ice_cream/rolled_ice_cream_builder.h"
#include "platform/input/input.h"

namespace ws {
namespace {

struct StrategyCase {
  const char* scene;
  float mistakeRate;
  bool win;
};

class IceCreamStrategyTest : public testing::MinigameTest, public ::testing::WithParamInterface<StrategyCase> {};

TEST_P(IceCreamStrategyTest, PlaysAWholeVisitThroughTheScreen) {
  const StrategyCase& c = GetParam();
  testing::KeepShippedMinigameContent();
  Open(c.scene);
  auto strategy = ShippedMinigames().Find(c.scene)->strategy();
  strategy->Begin(*engine, *engine->GetSceneByName(c.scene), *session);
  // A fixed seed gives each run the same random numbers, so a failure can be repeated.
  SeededRandom random(11);
  BotHands hands(*engine, random, c.mistakeRate);
  double rest = 0;
  // A visit that never ends leaves the loop after 3600 frames, a minute at 60 frames a second, and
  // fails the assertion below instead of hanging the test.
  for (int frame = 0; frame < 60 * 60 && !session->ended(); ++frame) {
    StepFrames(1);
    // The next decision waits until the queued input events have been taken in, so the strategy
    // does not act on a scene its last touch has yet to change.
    if (session->ended() || engine->Get<Input>().pendingEvents() > 0 || engine->time().time < rest) continue;
    // When Act returns true the bot rests for 0.25 s of engine time, about 15 frames; after false
    // it is asked again on the next free frame.
    if (strategy->Act(hands)) rest = engine->time().time + 0.25;
  }
  ASSERT_TRUE(session->ended());
  EXPECT_EQ(session->won(), c.win);
}

INSTANTIATE_TEST_SUITE_P(Visits, IceCreamStrategyTest,
                         ::testing::Values(StrategyCase{kRolledIceCreamScene, 0, true}, StrategyCase{kRolledIceCreamScene, 1, false},
                                           StrategyCase{kIceMixerScene, 0, true}, StrategyCase{kIceMixerScene, 1, false},
                                           StrategyCase{kIceTappingScene, 0, true}, StrategyCase{kIceTappingScene, 1, false}),
                         [](const auto& p) {
                           // gtest allows letters, digits and underscores in a parameter's name,
                           // so the spaces are taken out; the suffix keeps the two cases of one
                           // scene apart.
                           std::string name = p.param.scene;
                           std::erase(name, ' ');
                           return name + (p.param.win ? "Wins" : "LosesOnPurpose");
                         });

}  // namespace
}  // namespace ws
