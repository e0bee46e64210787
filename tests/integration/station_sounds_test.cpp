// What the shipped station makes heard: the music from the start, a click on every button
// while sound effects are on (none while they are off), and a purchase heard as a purchase,
// the decoration appearing and the shop's level-up, each with its own sound; the purchase
// shows its animation and sparkles and the level-up its gem burst.
#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

class StationSoundsTest : public testing::ShippedStationTest {
 protected:
  int Plays(const char* clip) { return engine->Get<AudioSystem>().CountPlays(clip); }
};

TEST_F(StationSoundsTest, TheMusicLoopsFromTheStartAndButtonsClickOnlyWhileSoundEffectsAreOn) {
  AudioSource* music = GameManager::Instance->BGMAudio.get();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GE(engine->Get<AudioSystem>().CountPlays("Music", true), 1);

  const int clicks = Plays("Click");
  Tap(At("MainCanvas/EmployeeButton"));
  EXPECT_EQ(Plays("Click"), clicks + 1);
  Tap(At("PopupCanvas/HirePanel/Panel/Close"));
  EXPECT_EQ(Plays("Click"), clicks + 2);

  GameManager::Instance->SFXOn = false;
  Tap(At("MainCanvas/EmployeeButton"));
  EXPECT_EQ(Plays("Click"), clicks + 2) << "silent while sound effects are off";
}

TEST_F(StationSoundsTest, ADecorationPurchaseIsHeardSeenAndLevelsTheShopUp) {
  EconomyManager::Instance->CurrentCoins = 500;
  const int till = Plays("Purchase"), sparkle = Plays("Sparkle"), levelUp = Plays("LevelUp");
  TapWorldUi(At("Shops/Pizzeria/DecorationCavas/Decorate"));
  StepSeconds(0.5f);
  Tap(At("PopupCanvas/Pizzeria Menu/Panel/Card 1/Buy"));
  Tap(At("PopupCanvas/ConfirmPurchase/Panel/Confirm"));
  GameObject* basil = At("Shops/Pizzeria/Decorations/Basil pot");
  ASSERT_TRUE(basil->activeSelf()) << "bought";
  EXPECT_EQ(Plays("Purchase"), till + 1);
  EXPECT_EQ(Plays("Sparkle"), sparkle + 1);
  EXPECT_TRUE(basil->GetComponent<Animator>()->IsInState("Purchased"));
  EXPECT_GT(basil->transform()->Find("Sparkles")->GetComponent<ParticleSystem>()->particleCount(), 0);
  EXPECT_GT(At("Shops/Pizzeria/LevelupGems")->GetComponent<ParticleSystem>()->particleCount(), 0) << "the gem burst";
  EXPECT_EQ(Plays("LevelUp"), levelUp) << "the level-up is heard a moment later";
  StepSeconds(0.5f);
  EXPECT_EQ(Plays("LevelUp"), levelUp + 1);
}

}  // namespace
}  // namespace ws
