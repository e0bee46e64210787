#include "minigames/fruit_catching/start_farming_minigame.h"

#include "minigames/fruit_catching/cesto_frutta.h"
#include "minigames/launcher_slide.h"
#include "minigames/minigame_session.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void StartFarmingMinigame::OnEnable() {
  LauncherSlide::Play(*this, UIRect.get(), ease, 0, true, [] {
    CestoFrutta* basket = CestoFrutta::Instance;
    if (!basket) return;
    // Failed during the intro: the first running frame still judges it (the session runs on).
    if (MinigameSession* session = basket->Session.get(); session && !session->Begin()) return;
    basket->StartTimer = true;
  });
}

}  // namespace ws
