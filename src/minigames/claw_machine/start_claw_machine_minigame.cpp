/*
 * Hands the panel to the shared launcher slide, with no rest and an empty last argument.
 */
#include "minigames/claw_machine/start_claw_machine_minigame.h"

#include "minigames/launcher_slide.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void StartClawMachineMinigame::Start() {
  LauncherSlide::Play(*this, UIRect.get(), ease, kSlideTargetY, /*rest=*/false, {});
}

}  // namespace ws
