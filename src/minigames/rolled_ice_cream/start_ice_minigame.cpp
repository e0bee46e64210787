/*
 * Hands the slide a callback that looks up Gelateria::Instance only when it runs, and does nothing
 * if that is null.
 */
#include "minigames/rolled_ice_cream/start_ice_minigame.h"

#include "minigames/launcher_slide.h"
#include "minigames/rolled_ice_cream/gelateria.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void StartIceMinigame::OnEnable() {
  LauncherSlide::Play(*this, UIRect.get(), ease, 0, true, [] {
    if (Gelateria* gelateria = Gelateria::Instance) gelateria->ShowInitialIce();
  });
}

}  // namespace ws
