/*
 * Holds one content object per type for the whole program, with the type erased.
 */
#include "minigames/kit/minigame_content.h"

#include <set>
#include <unordered_map>

#include "platform/base/log.h"

namespace ws {
namespace {

std::unordered_map<std::type_index, std::shared_ptr<const void>>& Store() {
  static std::unordered_map<std::type_index, std::shared_ptr<const void>> store;
  return store;
}

}  // namespace

void MinigameContentStore::Set(std::type_index type, std::shared_ptr<const void> content) {
  // A second Set for a type drops the store's hold on the earlier object, so references from
  // MinigameContent should not be kept across it.
  Store()[type] = std::move(content);
}

const void* MinigameContentStore::Get(std::type_index type) {
  auto it = Store().find(type);
  return it == Store().end() ? nullptr : it->second.get();
}

void MinigameContentStore::ReportMissing(std::type_index type) {
  static std::set<std::type_index> told;
  // Only the first insert of a type succeeds, which limits the log to one line.
  if (told.insert(type).second) Log::Error("Minigame content {} was not loaded; the scene is built from defaults", type.name());
}

}  // namespace ws
