/*
 * Raises the dispenser by Y from wherever it stands when MoveUp is called.
 */
#include "minigames/rolled_ice_cream/ice_dispenser.h"

#include "platform/objects/transform.h"
#include "platform/tween/tween_transform.h"

namespace ws {

void IceDispenser::MoveUp() { DOMoveY(transform(), transform()->position().y + Y, kRiseSeconds); }

}  // namespace ws
