/*
 * Keeps registrations in the order they were added and finds a scene by scanning them, so a
 * pointer from Find holds only until a later Add grows the vector.
 */
#include "minigames/kit/minigame_registry.h"

#include <utility>

#include "platform/base/log.h"

namespace ws {

void MinigameRegistry::Add(MinigameRegistration registration) {
  if (Find(registration.scene)) {
    Log::Error("Minigame '{}' is registered twice; the first registration stands", registration.scene);
    return;
  }
  entries_.push_back(std::move(registration));
}

const MinigameRegistration* MinigameRegistry::Find(std::string_view scene) const {
  for (const MinigameRegistration& r : entries_)
    if (r.scene == scene) return &r;
  return nullptr;
}

}  // namespace ws
