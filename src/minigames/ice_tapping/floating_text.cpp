/*
 * Puts the text's whole life into one tween sequence, started once.
 */
#include "minigames/ice_tapping/floating_text.h"

#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/tween/tween_transform.h"
#include "platform/tween/tween_ui.h"
#include "platform/ui/ui_text.h"

namespace ws {

void FloatingText::Start() {
  Sequence rise = DOSequence(this);
  rise.Append(DOMove(transform(), transform()->position() + Vector3(0, kRise, 0), kRiseSeconds).SetEase(ease));
  // Join runs the fade alongside the rise, so the sequence lasts the longer 1 s and the removal
  // comes after the fade has finished.
  if (Text* text = FloatingNumber.get()) rise.Join(DOFade(text, 0, kFadeSeconds));
  rise.OnComplete([this] { Destroy(gameObject()); });
}

}  // namespace ws
