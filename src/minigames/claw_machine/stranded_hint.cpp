/*
 * Polls the controller each frame and, once it is stranded, shows the hint and starts an endless
 * pulse on the leave control.
 */
#include "minigames/claw_machine/stranded_hint.h"

#include "minigames/claw_machine/gancio_claw_machine.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tween_transform.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void StrandedHint::Update() {
  GancioClawMachine* claw = Claw.get();
  if (_shown || !claw || !claw->Stranded()) return;
  // Set first because Stranded can stay true; otherwise each frame would start another pulse.
  _shown = true;
  if (GameObject* hint = Hint.get()) hint->SetActive(true);
  if (RectTransform* leave = Leave.get()) {
    Sequence pulse = DOSequence(leave);
    pulse.Append(DOScale(leave, kPulseScale, kPulseSeconds).SetEase(Ease::InOutSine));
    pulse.Append(DOScale(leave, 1.0f, kPulseSeconds).SetEase(Ease::InOutSine));
    pulse.SetLoops(-1);
  }
}

}  // namespace ws
