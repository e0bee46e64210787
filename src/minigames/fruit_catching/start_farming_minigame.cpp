#include "minigames/fruit_catching/start_farming_minigame.h"

#include "minigames/fruit_catching/cesto_frutta.h"
#include "minigames/launcher_slide.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void StartFarmingMinigame::OnEnable() {
  LauncherSlide::Play(*this, UIRect.get(), ease, 0, true, [] {
    if (CestoFrutta* basket = CestoFrutta::Instance) basket->StartTimer = true;
  });
}

}  // namespace ws
