// How the autoplay bot plays the pizza boxes: once the belt rests with an open box under the
// arrow, it looks at the pizza in that box and taps the button with the same picture. At the
// mistake rate it taps another kind for one box of the visit, which loses.
#pragma once

#include <vector>

#include "minigames/kit/minigame_strategy.h"
#include "platform/objects/object.h"

namespace ws {

class Pizza2;
class RectTransform;
struct Sprite;

class PizzaBoxesStrategy : public MinigameStrategy {
 public:
  void Begin(Engine& engine, Scene& scene, MinigameSession& session) override;
  bool Act(BotHands& hands) override;

 private:
  struct Answer {
    const Sprite* picture = nullptr;
    Ref<RectTransform> button;
  };
  Ref<Pizza2> belt_;
  std::vector<Answer> answers_;
  bool decided_ = false;
  int wrongAt_ = -1;  ///< the answer that goes wrong on purpose, or -1
  int answered_ = 0;
};

}  // namespace ws
