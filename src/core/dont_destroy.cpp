/*
 * Marks each listed object at Awake, skipping references that are null.
 */
#include "core/dont_destroy.h"

#include "platform/objects/engine.h"

namespace ws {

void DontDestroy::Awake() {
  for (const Ref<GameObject>& object : Objects)
    if (GameObject* g = object.get()) g->engine().DontDestroyOnLoad(g);
}

}  // namespace ws
