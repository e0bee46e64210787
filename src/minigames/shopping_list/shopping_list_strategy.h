// How the autoplay bot shops: once the countdown runs it looks along the shelves for a moment,
// then taps the first wanted item, looks again and taps the second. At the mistake rate it taps
// another good first; and now and then it does not spot the second item at all, so the time
// runs out.
#pragma once

#include <vector>

#include "minigames/kit/minigame_strategy.h"
#include "platform/objects/object.h"

namespace ws {

class Camera;
class Clicker;
class Collider2D;

class ShoppingListStrategy : public MinigameStrategy {
 public:
  void Begin(Engine& engine, Scene& scene, MinigameSession& session) override;
  bool Act(BotHands& hands) override;

 private:
  Ref<Clicker> search_;
  Ref<Camera> camera_;
  std::vector<Ref<Collider2D>> goods_;
  bool planned_ = false;
  bool missSecond_ = false;
  bool wrongTapDue_ = false;
  double nextLookAt_ = 0;
};

}  // namespace ws
