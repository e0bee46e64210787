/*
 * Passes a tap on to CustomerIsChosen while the wish is visible. The tap counts as handled even if
 * that call declines the pick.
 */
#include "customers/customer_tap_area.h"

#include "customers/customer.h"
#include "platform/objects/game_object.h"

namespace ws {

bool CustomerTapArea::OnPointerClick(PointerEventData&) {
  Customer* customer = Owner.get();
  GameObject* wish = Wishbar.get();
  if (!customer || !wish || !wish->activeInHierarchy()) return false;
  customer->CustomerIsChosen();
  return true;
}

}  // namespace ws
