#include "minigames/fishing/start_fishing_minigame.h"

#include "minigames/fishing/fish_manager.h"
#include "minigames/launcher_slide.h"
#include "minigames/minigame_session.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void StartFishingMinigame::OnEnable() {
  LauncherSlide::Play(*this, UIRect.get(), ease, 0, true, [] {
    FishManager* manager = FishManager::Instance;
    if (!manager) return;
    // A fish judged during the intro stays judged: the clock does not start after the end.
    if (MinigameSession* session = manager->Session.get(); session && !session->Begin()) return;
    manager->StartTimer = true;
  });
}

}  // namespace ws
