// The notch of a simulated notched screen (--safe-area): a black cut-out in the middle of each
// edge that has an inset, drawn over the game, so a screenshot shows what the safe area avoids.
#pragma once

#include "app/draw_list.h"
#include "platform/ui/screen.h"

namespace ws::app {

void EmitNotches(const Screen& screen, DrawList& list);

}  // namespace ws::app
