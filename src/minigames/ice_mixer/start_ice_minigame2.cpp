#include "minigames/ice_mixer/start_ice_minigame2.h"

#include "minigames/ice_mixer/ice_minigame2.h"
#include "minigames/launcher_slide.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void StartIceMinigame2::OnEnable() { LauncherSlide::Play(*this, UIRect.get(), ease, 0, true, [this] { StartTimer(); }); }

void StartIceMinigame2::StartTimer() {
  if (IceMinigame2* mixer = IceMinigame2::Instance) mixer->StartTimer = true;
}

}  // namespace ws
