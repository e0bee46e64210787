#include "minigames/fishing/start_fishing_minigame.h"

#include "minigames/fishing/fish_manager.h"
#include "minigames/launcher_slide.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void StartFishingMinigame::OnEnable() {
  LauncherSlide::Play(*this, UIRect.get(), ease, 0, true, [] {
    if (FishManager* manager = FishManager::Instance) manager->StartTimer = true;
  });
}

}  // namespace ws
