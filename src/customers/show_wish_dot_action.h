// ShowWishDotAction: the customer stops and thinks (dots) for a while, then shows its wish bar.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class Canvas;
class Customer;
class GameObject;

class ShowWishDotAction : public Action {
 public:
  GameObject* ShopImage = nullptr;
  GameObject* DotsImage = nullptr;
  GameObject* Wishbar = nullptr;
  /// Seconds the dots stay up.
  float WaitTime = 0;

 private:
  float _currentTime = 0;

 public:
  /// A canvas of the customer, shown while the dots are up.
  Canvas* ThisCanvas = nullptr;
  Customer* CustomerAI = nullptr;

  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;
};

}  // namespace ws
