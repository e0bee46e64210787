/*
 * Turns a tap into the start of one container, while the play phase runs.
 */
#include "minigames/rolled_ice_cream/container_choice.h"

#include "minigames/rolled_ice_cream/gelateria.h"
#include "minigames/rolled_ice_cream/ice_container.h"

namespace ws {

bool ContainerChoice::OnPointerClick(PointerEventData&) {
  Gelateria* manager = GelateriaManager.get();
  IceContainer* container = Container.get();
  if (!_open || !manager || !manager->StartTimer || manager->ended() || !container) return true;
  _open = false;
  // Closing both choices keeps a later tap from starting a second container.
  if (ContainerChoice* other = Other.get()) other->_open = false;
  container->StartContaier();
  return true;
}

}  // namespace ws
