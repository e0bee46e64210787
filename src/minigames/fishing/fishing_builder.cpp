/*
 * Assembles the fishing scene from its content data. The shared frame comes first, since its world
 * and play area are the parents for the pond's parts. The manager those parts return is then
 * connected to the frame and the leave control, and the banner gets its second hint line and the
 * launcher that slides it in.
 */
#include "minigames/fishing/fishing_builder.h"

#include "minigames/fishing/fish_manager.h"
#include "minigames/fishing/fishing_content.h"
#include "minigames/fishing/fishing_hint.h"
#include "minigames/fishing/fishing_scene.h"
#include "minigames/fishing/start_fishing_minigame.h"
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

void BuildFishing(Engine& e, Scene&, const FishingContent& c) {
  MinigameFrame frame = BuildMinigameFrame(e, {.name = "Fishing", .backdrop = Color::Rgb(122, 182, 92),
                                               .cameraSize = c.cameraSize, .title = kit::Key("fishing.title"),
                                               .hint = kit::Key("fishing.hint_steer"), .clock = true,
                                               .seconds = c.startSeconds, .victoryTitle = kit::Key("fishing.victory"),
                                               .loseTitle = kit::Key("fishing.lose")});
  frame.camera->transform()->SetLocalPosition({c.cameraCenter.x, c.cameraCenter.y, -10});
  FishingParts parts = BuildFishingParts(e, c, frame.world, frame.playArea);

  FishManager* manager = parts.manager;
  ConnectFrame(*manager, frame);
  // The leave control acts on a minigame, so it needs this manager; a frame without the control is
  // accepted.
  if (frame.leave) frame.leave->MiniGame = manager;

  // The banner's line follows the step the player is at: the hooked step's line lies over the
  // steering one, unseen until the fish is hooked.
  if (Transform* line = frame.banner ? frame.banner->Find("Hint") : nullptr) {
    // Found by its name "Hint"; if the frame has no such line, the whole hint step is skipped and
    // the rest still gets built.
    auto* hint = line->gameObject()->AddComponent<FishingHint>();
    hint->steer = line->GetComponent<Text>();
    const RectTransform* at = GetRectTransform(line->gameObject());
    // Takes position, size and font size from the steering line so both sit in the same spot; the
    // fixed values serve only when that line lacks a rect or a text. As a child of the banner it
    // slides in along with it.
    Text* pull = kit::Label(frame.banner, {.name = "HintPull", .anchor = kit::kBottom,
                                           .position = at ? at->anchoredPosition() : Vector2{},
                                           .size = at ? at->sizeDelta() : Vector2{580, 52},
                                           .text = kit::Key("fishing.hint_pull"),
                                           .fontSize = hint->steer ? hint->steer->fontSize : 21});
    // Only the alpha is cleared, so the label stays active and keeps its colour.
    pull->color.a = 0;
    hint->pull = pull;
    hint->bar = parts.bar;
  }

  auto* launcher = e.CreateObject("StartFishingMinigame", frame.world)->AddComponent<StartFishingMinigame>();
  launcher->UIRect = frame.banner;
  launcher->ease = Ease::OutBack;
}

}  // namespace ws
