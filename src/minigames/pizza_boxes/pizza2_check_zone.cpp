/*
 * Passes trigger contacts on to the belt's controller, and ignores them without one.
 */
#include "minigames/pizza_boxes/pizza2_check_zone.h"

#include "minigames/pizza_boxes/pizza2.h"

namespace ws {

void Pizza2CheckZone::OnTriggerStay2D(Collider2D& other) {
  if (Pizza2* belt = Belt.get()) belt->CheckZoneStay(other);
}

}  // namespace ws
