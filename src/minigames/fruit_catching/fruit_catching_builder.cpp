/*
 * Assembles the playable scene in dependency order: first the shared frame with its camera, clock
 * and banner, then the parts inside the frame's world and play area, then the links between them.
 * The basket is the controller that both the frame and the leave button are given, so it has to
 * exist before they are connected. The launcher comes last and borrows the frame's banner as the
 * panel it slides in.
 */
#include "minigames/fruit_catching/fruit_catching_builder.h"

#include <cmath>

#include "minigames/fruit_catching/cesto_frutta.h"
#include "minigames/fruit_catching/fruit_catching_content.h"
#include "minigames/fruit_catching/fruit_catching_scene.h"
#include "minigames/fruit_catching/start_farming_minigame.h"
#include "minigames/kit/minigame_frame.h"
#include "minigames/minigame_session.h"
#include "minigames/unload_shop_scene.h"
#include "platform/media/camera.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {

void BuildFruitCatching(Engine& e, Scene&, const FruitCatchingContent& c) {
  MinigameFrame frame = BuildMinigameFrame(e, {.name = "FruitCatching", .backdrop = Color::Rgb(160, 210, 245),
                                               .cameraSize = c.cameraSize, .title = kit::Key("fruit.title"),
                                               .hint = kit::Key("fruit.hint"), .clock = true,
                                               .seconds = static_cast<int32_t>(std::ceil(c.startSeconds)),
                                               .victoryTitle = kit::Key("fruit.victory"),
                                               .loseTitle = kit::Key("fruit.lose")});
  // The z of -10 holds the camera off the plane z = 0, where the parts are placed.
  frame.camera->transform()->SetLocalPosition({c.cameraCenter.x, c.cameraCenter.y, -10});
  FruitCatchingParts parts = BuildFruitCatchingParts(e, c, frame.world, frame.playArea);

  CestoFrutta* basket = parts.basket;
  ConnectFrame(*basket, frame);
  if (frame.leave) frame.leave->MiniGame = basket;

  auto* launcher = e.CreateObject("StartFarmingMinigame", frame.world)->AddComponent<StartFarmingMinigame>();
  launcher->UIRect = frame.banner;
  launcher->ease = Ease::OutBack;
}

}  // namespace ws
