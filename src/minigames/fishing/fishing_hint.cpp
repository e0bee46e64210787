/*
 * Switches between the two lines by alpha alone when the bar's active state changes; shown_ starts
 * at -1, so the first Update sets both.
 */
#include "minigames/fishing/fishing_hint.h"

#include "platform/objects/game_object.h"
#include "platform/ui/ui_text.h"

namespace ws {

void FishingHint::Update() {
  const int step = bar && bar->activeSelf() ? 1 : 0;
  if (step == shown_) return;
  shown_ = step;
  if (Text* t = steer.get()) t->color.a = step == 0 ? 1.f : 0.f;
  if (Text* t = pull.get()) t->color.a = step == 1 ? 1.f : 0.f;
}

}  // namespace ws
