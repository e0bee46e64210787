// The station the game ships, for the tests that play it: the designer's content read once per
// program, the build list registered and "Main 1" loaded on a 1280×720 screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "camera_ui/popup_window.h"
#include "core/game_manager.h"
#include "platform/input/input.h"
#include "platform/media/camera.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "scenes/content.h"
#include "scenes/front_scenes.h"
#include "scenes/station_scene.h"
#include "shops/shop_state.h"
#include "integration/real_game.h"
#include "support/engine_fixture.h"

namespace ws::testing {

inline void LoadShippedStation(Engine& engine) {
  if (!content::HasCurrent()) {
    std::string error;
    auto loaded = content::Load(content::DataFolder(), error);
    ASSERT_TRUE(loaded) << error;
    content::SetCurrent(std::move(*loaded));
  }
  engine.Get<Screen>().SetSize(1280, 720);
  scenes::RegisterGameScenes(engine);
  ASSERT_TRUE(engine.LoadScene(scenes::kStationScene));
}

/// Opens `shop` as an arrived customer does, and closes it again, until an opening picks
/// `scene` (each opening shuffles the shop's list); false when none does.
inline bool OpenShopOn(Engine& engine, ShopState& shop, const std::string& scene) {
  for (int i = 0; i < 60; ++i) {
    shop.OpenShop();
    engine.StepFrames(2);
    if (shop.sceneToLoad() == scene) return true;
    GameManager::Instance->Exit(false);
    engine.StepFrames(2);
  }
  return false;
}

/// Gives `shop` every minigame its decorations unlock, as when all of them are bought.
inline void UnlockEveryMinigame(ShopState& shop) {
  for (const content::Shop& data : content::Current().station.shops)
    if (data.name == shop.gameObject()->name)
      for (const content::DecorationCard& d : data.decorations)
        if (!d.unlocks.empty()) shop.UnlockNewMinigame(d.unlocks);
}

/// Every shop of the loaded station hired and with every minigame it can gain.
inline void OpenEveryShopAndMinigame(Engine& engine) {
  for (ShopState* shop : engine.FindObjectsOfType<ShopState>(true)) {
    shop->gameObject()->SetActive(true);
    UnlockEveryMinigame(*shop);
  }
}

/// "Main 1" of a player past the captain's tutorial (or a new game's, when `newGame`), loaded
/// and past the camera's intro, played through taps.
class ShippedStationTest : public RealGameTest {
 protected:
  void SetUp() override {
    if (!newGame) WritePlayedSave(dataDir.path());
    ASSERT_NO_FATAL_FAILURE(Start());
    StepSeconds(3);  // the camera's intro, after which the interface answers
  }
  /// Start without a save: the captain's tutorial.
  bool newGame = false;
  /// A new engine over the same data folder, as a new start of the game, past its intro.
  void Restart() {
    ASSERT_NO_FATAL_FAILURE(RealGameTest::Restart());
    StepSeconds(3);
  }
  /// A tap at the middle of an interface element, through the real input path.
  void Tap(GameObject* element) {
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(element->activeInHierarchy()) << element->name << " is not on the screen";
    Input::current().Tap(GetRectTransform(element)->worldRect().center());
    StepFrames(3);
    SettlePanels();
  }
  /// Steps on while a panel grows in or shrinks away (half a second), as a player waits for it.
  void SettlePanels() {
    auto moving = [&] {
      for (PopupWindow* w : engine->FindObjectsOfType<PopupWindow>())
        if (w->animating()) return true;
      return false;
    };
    for (int frame = 0; frame < 60 && moving(); ++frame) StepFrames(1);
  }
  /// A tap on the screen over a point of the world.
  void TapWorld(Vector3 world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    Input::current().Tap({s.x, s.y});
    StepFrames(3);
    SettlePanels();
  }
  /// A tap on an element of a world-space canvas (a shop's Decorate button).
  void TapWorldUi(GameObject* element) {
    ASSERT_NE(element, nullptr);
    const Vector2 c = GetRectTransform(element)->worldRect().center();
    TapWorld({c.x, c.y, 0});
  }
  /// The object at `path` ("PopupCanvas/HirePanel/Panel"), shown or not. A screen canvas's
  /// "SafeArea" may be left out of the path.
  GameObject* At(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (auto& o : engine->objects()) {
      if (o->transform()->parent() || o->name != root) continue;
      Transform* t = o->transform();
      for (size_t from = slash; t && from != std::string::npos;) {
        const size_t next = path.find('/', from + 1);
        const std::string name = path.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1);
        Transform* safe = t->Find("SafeArea");
        t = t->Find(name) ? t->Find(name) : safe ? safe->Find(name) : nullptr;
        from = next;
      }
      if (t) return t->gameObject();
    }
    ADD_FAILURE() << "no object at " << path;
    return nullptr;
  }
};

}  // namespace ws::testing
