/*
 * Puts the two given pictures into the order display's renderers; a missing renderer is skipped,
 * and a null picture empties its place.
 */
#include "minigames/rolled_ice_cream/ice_container_main.h"

#include "platform/media/sprite_renderer.h"

namespace ws {

void IceContainerMain::Init(const Sprite* first, const Sprite* second) {
  if (SpriteRenderer* r = FirstSprite.get()) r->sprite = first;
  if (SpriteRenderer* r = SecondSprite.get()) r->sprite = second;
}

}  // namespace ws
