// The pizza boxes' registration: its scene, content file, builder and bot strategy.
#include <memory>

#include "minigames/kit/minigame_registry.h"
#include "minigames/pizza_boxes/pizza_boxes_builder.h"
#include "minigames/pizza_boxes/pizza_boxes_content.h"
#include "minigames/pizza_boxes/pizza_boxes_strategy.h"

namespace ws {

void RegisterPizzaBoxes(MinigameRegistry& registry) {
  registry.Add(MakeMinigame<PizzaBoxesContent>(kPizzaBoxesScene, "pizza_boxes.json", ReadPizzaBoxes, BuildPizzaBoxes,
                                               [] { return std::make_unique<PizzaBoxesStrategy>(); }));
}

}  // namespace ws
