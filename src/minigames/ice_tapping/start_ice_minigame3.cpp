#include "minigames/ice_tapping/start_ice_minigame3.h"

#include "minigames/ice_tapping/ice_minigame3.h"
#include "minigames/launcher_slide.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void StartIceMinigame3::OnEnable() { LauncherSlide::Play(*this, UIRect.get(), ease, 0, true, [this] { StartTimer(); }); }

void StartIceMinigame3::StartTimer() {
  if (IceMinigame3* tapping = IceMinigame3::Instance) tapping->StartTimer = true;
}

}  // namespace ws
