// The pizza assembly's content (data/minigames/pizza_assembly.json): the clock, the shelf (the
// sauce, then the toppings), the base pizzas with their recipes and the extra toppings an order
// adds. Names are what recipes compare; labels are text keys shown to the player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ws {

class ContentNode;
struct Sprite;

struct PizzaAssemblyContent {
  struct Ingredient {
    std::string name;   ///< what recipes name
    std::string label;  ///< text key shown on the shelf
    const Sprite* sprite = nullptr;
  };
  struct Base {
    std::string name;
    std::string label;  ///< text key shown on the order card
    const Sprite* sprite = nullptr;  ///< its own picture on the order card
    std::vector<std::string> recipe;  ///< the sauce first, then toppings of the shelf
  };

  int32_t seconds = 30;  ///< length of a timed game
  Ingredient sauce;
  std::vector<Ingredient> toppings;  ///< on the shelf
  std::vector<Base> bases;
  std::vector<std::string> extras;  ///< toppings of the shelf an order may add, one each

  /// The shelf's entry of that name (the sauce or a topping), or null.
  const Ingredient* Find(const std::string& name) const;
};

/// Reads the file's top; fails through ContentNode::Fail, naming the field.
PizzaAssemblyContent ReadPizzaAssembly(const ContentNode& root);

}  // namespace ws
