#include "minigames/ice_tapping/start_ice_minigame3.h"

#include "minigames/ice_tapping/ice_minigame3.h"
#include "minigames/launcher_slide.h"
#include "minigames/minigame_session.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void StartIceMinigame3::OnEnable() { LauncherSlide::Play(*this, UIRect.get(), ease, 0, true, [this] { StartTimer(); }); }

void StartIceMinigame3::StartTimer() {
  IceMinigame3* tapping = IceMinigame3::Instance;
  if (!tapping) return;
  // A minigame already over (won during the intro, or left) does not start its clock.
  if (MinigameSession* session = tapping->Session.get(); session && !session->Begin()) return;
  tapping->StartTimer = true;
}

}  // namespace ws
