// What the bot's eyes ask of an interface element: shown, found by a path of child names,
// ready for a tap.
#pragma once

#include <initializer_list>

#include "platform/objects/game_object.h"
#include "platform/ui/button.h"

namespace ws::screen_look {

inline bool Shown(const GameObject* g) { return g && g->activeInHierarchy(); }

/// The object down `path` of child names from `g`, or null.
inline GameObject* Child(GameObject* g, std::initializer_list<const char*> path) {
  Transform* t = g ? g->transform() : nullptr;
  for (const char* name : path) t = t ? t->Find(name) : nullptr;
  return t ? t->gameObject() : nullptr;
}

inline bool Interactable(GameObject* g) {
  Button* b = g ? g->GetComponent<Button>() : nullptr;
  return b && b->IsInteractable();
}

}  // namespace ws::screen_look
