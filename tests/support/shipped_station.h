// The station the game ships, for the tests that play it: the designer's content read once per
// program, the build list registered and "Main 1" loaded on a 1280×720 screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "platform/objects/engine.h"
#include "platform/ui/screen.h"
#include "scenes/content.h"
#include "scenes/front_scenes.h"
#include "scenes/station_scene.h"
#include "shops/shop_state.h"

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

}  // namespace ws::testing
