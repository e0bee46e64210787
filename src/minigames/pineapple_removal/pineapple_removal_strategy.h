// How the autoplay bot removes the pineapple: it drags the pieces it sees on the pizza, one by
// one, off the pizza. At the mistake rate it leaves the last piece, and the time runs out.
#pragma once

#include <vector>

#include "minigames/kit/minigame_strategy.h"
#include "platform/objects/object.h"

namespace ws {

class DraggableIngredient3;
class RectTransform;

class PineappleRemovalStrategy : public MinigameStrategy {
 public:
  void Begin(Engine& engine, Scene& scene, MinigameSession& session) override;
  bool Act(BotHands& hands) override;

 private:
  std::vector<Ref<DraggableIngredient3>> pieces_;
  Ref<RectTransform> pizza_;
  bool decided_ = false;
  bool leaveOne_ = false;
};

}  // namespace ws
