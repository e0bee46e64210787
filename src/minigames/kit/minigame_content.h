// The typed accessor of the minigames' content: each minigame reads its data file into a
// content type of its own (PizzaBoxesContent, …), and its builder reads it back here by type.
// Content loading stores every registered minigame's content at start-up; a test stores the
// content it wants before it loads the scene.
#pragma once

#include <cassert>
#include <memory>
#include <typeindex>
#include <utility>

namespace ws {

class MinigameContentStore {
 public:
  static void Set(std::type_index type, std::shared_ptr<const void> content);
  /// Null when nothing of that type was stored.
  static const void* Get(std::type_index type);
  /// Says once per type that a builder asked for content nobody loaded.
  static void ReportMissing(std::type_index type);
};

/// The loaded content of type T; a default T (and one logged line) when none was loaded.
template <class T>
const T& MinigameContent() {
  if (const void* p = MinigameContentStore::Get(typeid(T))) return *static_cast<const T*>(p);
  assert(!"MinigameContent: the content was not loaded (content::Load, or SetMinigameContent in a test)");
  MinigameContentStore::ReportMissing(typeid(T));
  static const T fallback{};
  return fallback;
}

template <class T>
void SetMinigameContent(T content) {
  MinigameContentStore::Set(typeid(T), std::make_shared<const T>(std::move(content)));
}

}  // namespace ws
