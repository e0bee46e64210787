// The pizza shop's minigames over the shipped station, from the shipped data: each opens as
// the shop opens it, and the pizza assembly's order card tells its bases apart.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "minigames/kit/minigame_content.h"
#include "minigames/kit/shipped_minigames.h"
#include "minigames/pizza_assembly/pizza.h"
#include "minigames/pizza_assembly/pizza_assembly_builder.h"
#include "minigames/pizza_assembly/pizza_assembly_content.h"
#include "platform/media/camera.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "scenes/content.h"
#include "shops/shop_state.h"
#include "support/engine_fixture.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

class ShippedPizzaShop : public testing::EngineTest {
 protected:
  void SetUp() override {
    testing::WritePlayedSave(dataDir.path());  // the shop open, past the tutorial
    ASSERT_NO_FATAL_FAILURE(testing::LoadShippedStation(*engine));
    StepSeconds(3);
    for (ShopState* s : engine->FindObjectsOfType<ShopState>())
      if (s->gameObject()->name == content::Current().station.shops.front().name) shop = s;
    ASSERT_NE(shop, nullptr);
  }
  bool OpenOn(const std::string& scene) { return testing::OpenShopOn(*engine, *shop, scene); }
  ShopState* shop = nullptr;
};

// Every shop of the station, once hired, opens each of its minigames; between them the shops
// open every registered minigame.
TEST_F(ShippedPizzaShop, OpensEachOfItsMinigamesOverTheStationWithACameraOfItsOwn) {
  std::set<std::string> opened;
  for (ShopState* s : engine->FindObjectsOfType<ShopState>(true)) {
    shop = s;
    s->gameObject()->SetActive(true);  // hired
    testing::UnlockEveryMinigame(*s);  // and decorated as far as its minigames go
    StepFrames(1);
    const std::vector<std::string> scenes = shop->SceneNames;  // each opening shuffles the list
    for (const std::string& scene : scenes) {
      SCOPED_TRACE(scene);
      ASSERT_TRUE(OpenOn(scene));
      Scene* loaded = engine->GetSceneByName(scene);
      ASSERT_NE(loaded, nullptr);
      EXPECT_NE(Camera::OfScene(loaded), nullptr);
      EXPECT_NE(Camera::main(), Camera::OfScene(loaded));
      opened.insert(scene);
      GameManager::Instance->Exit(false);
      StepFrames(2);
      EXPECT_EQ(engine->GetSceneByName(scene), nullptr);
    }
  }
  // Every registered minigame is some shop's, from its opening or one of its decorations: this
  // one's opened above, the others' by theirs.
  for (const MinigameRegistration& m : ShippedMinigames().all()) {
    bool listed = opened.count(m.scene) > 0;
    for (const content::Shop& other : content::Current().station.shops) {
      listed |= std::find(other.scenes.begin(), other.scenes.end(), m.scene) != other.scenes.end();
      for (const content::DecorationCard& d : other.decorations) listed |= d.unlocks == m.scene;
    }
    EXPECT_TRUE(listed) << m.scene;
  }
}

// Each base of the shipped order card has its own picture and name: over many orders, every
// base shows, each with a picture no other base has.
TEST_F(ShippedPizzaShop, TheOrderCardShowsEachBasesOwnPictureAndName) {
  const PizzaAssemblyContent& data = MinigameContent<PizzaAssemblyContent>();
  ASSERT_GE(data.bases.size(), 2u);
  std::set<std::string> names;
  std::set<const Sprite*> pictures;
  for (int visit = 0; visit < 12; ++visit) {
    ASSERT_TRUE(OpenOn(kPizzaAssemblyScene));
    Pizza* pizza = Pizza::Instance;
    ASSERT_NE(pizza, nullptr);
    const Text* name = engine->Find("PizzaCanvas/SafeArea/PlayArea/OrderCard/PizzaName")->GetComponent<Text>();
    for (const PizzaAssemblyContent::Base& base : data.bases) {
      if (base.sprite == pizza->PizzaImage->sprite) {
        EXPECT_EQ(name->key(), base.label);
      }
    }
    names.insert(std::string(name->key()));
    pictures.insert(pizza->PizzaImage->sprite);
    GameManager::Instance->Exit(false);
    StepFrames(2);
  }
  EXPECT_EQ(names.size(), data.bases.size());
  EXPECT_EQ(pictures.size(), data.bases.size());
}

}  // namespace
}  // namespace ws
