// The ice-cream shop over the shipped station, from the shipped data: hired for gems and its
// decorations bought, it opens each of its three minigames as a served customer does, each on a camera of its own, and a
// customer who wants to be patted shows the ice-tapping bar.
#include <set>
#include <string>

#include "core/game_manager.h"
#include "minigames/ice_mixer/ice_minigame2.h"
#include "minigames/ice_tapping/ice_minigame3.h"
#include "minigames/rolled_ice_cream/gelateria.h"
#include "platform/media/camera.h"
#include "scenes/content.h"
#include "shops/shop_state.h"
#include "support/engine_fixture.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

class ShippedIceCreamShop : public testing::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testing::LoadShippedStation(*engine));
    StepSeconds(3);
    for (ShopState* s : engine->FindObjectsOfType<ShopState>(true))
      if (s->gameObject()->name == "Gelateria") shop = s;
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->gameObject()->activeSelf());  // until it is hired
    shop->gameObject()->SetActive(true);             // a shown shop is a hired one
    testing::UnlockEveryMinigame(*shop);             // and its decorations bought
    StepFrames(1);
  }
  bool OpenOn(const std::string& scene) { return testing::OpenShopOn(*engine, *shop, scene); }
  ShopState* shop = nullptr;
};

TEST_F(ShippedIceCreamShop, IsTheSecondShopHiredForGemsAndOpensEachOfItsThreeMinigames) {
  const content::Shop& data = content::Current().station.shops.at(1);
  EXPECT_EQ(data.name, "Gelateria");
  EXPECT_TRUE(data.hireable);
  EXPECT_GT(data.hireGems, 0);
  const std::set<std::string> scenes(shop->SceneNames.begin(), shop->SceneNames.end());
  EXPECT_EQ(scenes, (std::set<std::string>{"Rolled Ice Cream", "Ice Mixer", "Ice Tapping"}));
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(OpenOn(scene));
    Scene* loaded = engine->GetSceneByName(scene);
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(Camera::OfScene(loaded), nullptr);
    EXPECT_NE(Camera::main(), Camera::OfScene(loaded));
    const bool controller = (scene == "Rolled Ice Cream" && Gelateria::Instance) || (scene == "Ice Mixer" && IceMinigame2::Instance) ||
                            (scene == "Ice Tapping" && IceMinigame3::Instance);
    EXPECT_TRUE(controller);
    GameManager::Instance->Exit(false);
    StepFrames(2);
    EXPECT_EQ(engine->GetSceneByName(scene), nullptr);
  }
  EXPECT_EQ(Gelateria::Instance, nullptr);
  EXPECT_EQ(IceMinigame2::Instance, nullptr);
  EXPECT_EQ(IceMinigame3::Instance, nullptr);
}

// Over the shipped station, whose counters keep a layer of their own out of every collision, a
// ball thrown at the closed lid still bounces off it and lands outside the mixer.
TEST_F(ShippedIceCreamShop, ABallOffTheClosedLidLandsOutsideTheMixerOverTheStation) {
  GameManager::Instance->IceMinigame2TutDone = true;
  ASSERT_TRUE(OpenOn("Ice Mixer"));
  IceMinigame2* mixer = IceMinigame2::Instance;
  ASSERT_NE(mixer, nullptr);
  mixer->CancelInvoke();
  mixer->StartTimer = true;
  mixer->InstantiateFruitMixer();
  for (int frame = 0; frame < 240 && !mixer->ended(); ++frame) StepFrames(1);
  EXPECT_TRUE(mixer->ended());
  EXPECT_TRUE(mixer->StopSpawn);  // lost: the ball landed in the outside zone
}

}  // namespace
}  // namespace ws
