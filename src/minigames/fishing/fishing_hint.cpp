#include "minigames/fishing/fishing_hint.h"

#include "platform/objects/game_object.h"
#include "platform/ui/ui_text.h"

namespace ws {

void FishingHint::Update() {
  const int step = bar && bar->activeSelf() ? 1 : 0;
  if (step == shown_) return;
  shown_ = step;
  if (Text* t = text.get()) t->SetKey(step == 1 ? pullKey : steerKey);
}

}  // namespace ws
