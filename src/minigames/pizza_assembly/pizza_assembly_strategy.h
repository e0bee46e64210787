// How the autoplay bot assembles a pizza: it reads the order (the recipe the card shows) and
// drags the next piece from the shelf onto the pizza, once the intro has started the game.
// At the mistake rate it drops a topping the order does not ask for, which loses the order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "minigames/kit/minigame_strategy.h"
#include "platform/objects/object.h"

namespace ws {

class DraggableItem;
class Pizza;
class PizzaSlot;
class RectTransform;

class PizzaAssemblyStrategy : public MinigameStrategy {
 public:
  void Begin(Engine& engine, Scene& scene, MinigameSession& session) override;
  bool Act(BotHands& hands) override;

 private:
  struct Piece {
    std::string name;
    Ref<RectTransform> rect;
    Ref<DraggableItem> topping;  ///< null for the sauce, which is always there
  };
  const Piece* Next(const std::string& want, bool wrong) const;

  Ref<Pizza> pizza_;
  Ref<RectTransform> slot_;
  std::vector<Piece> pieces_;
  bool decided_ = false;
  bool wrong_ = false;
  bool wrongPlaced_ = false;
};

}  // namespace ws
