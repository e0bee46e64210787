#include "minigames/ice_mixer/start_ice_minigame2.h"

#include "minigames/ice_mixer/ice_minigame2.h"
#include "minigames/launcher_slide.h"
#include "minigames/minigame_session.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void StartIceMinigame2::OnEnable() { LauncherSlide::Play(*this, UIRect.get(), ease, 0, true, [this] { StartTimer(); }); }

void StartIceMinigame2::StartTimer() {
  IceMinigame2* mixer = IceMinigame2::Instance;
  if (!mixer) return;
  // A minigame already over (won during the intro, or left) does not start its clock.
  if (MinigameSession* session = mixer->Session.get(); session && !session->Begin()) return;
  mixer->StartTimer = true;
}

}  // namespace ws
