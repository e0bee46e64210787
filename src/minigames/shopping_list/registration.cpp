// The market's registration: its scene, content file, builder and bot strategy.
#include <memory>

#include "minigames/kit/minigame_registry.h"
#include "minigames/shopping_list/shopping_list_builder.h"
#include "minigames/shopping_list/shopping_list_content.h"
#include "minigames/shopping_list/shopping_list_strategy.h"

namespace ws {

void RegisterShoppingList(MinigameRegistry& registry) {
  registry.Add(MakeMinigame<ShoppingListContent>(kShoppingListScene, "shopping_list.json", ReadShoppingList, BuildShoppingList,
                                                 [] { return std::make_unique<ShoppingListStrategy>(); }));
}

}  // namespace ws
