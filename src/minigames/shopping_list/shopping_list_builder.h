// "Shopping List": the market's minigame scene, loaded over the station. Shelves of goods fill
// the view; the shopping list with the two wanted items' pictures and the clock are at the top
// left, the cart where found items go below them, the leave control at the top right.
#pragma once

namespace ws {

class Engine;
class Scene;
struct ShoppingListContent;

inline constexpr const char* kShoppingListScene = "Shopping List";

void BuildShoppingList(Engine& engine, Scene& scene, const ShoppingListContent& content);

}  // namespace ws
