// ChooseShopAction: picks a random shop to wish for and shows the wish above the head.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class Customer;
class GameObject;
class Image;

class ChooseShopAction : public Action {
 public:
  /// The wished shop's picture on the wish canvas.
  Image* DesiredShopSprite = nullptr;
  /// The wish canvas.
  GameObject* ThisAICanvas = nullptr;
  Customer* CustomerAI = nullptr;

  void OnStart() override;
  /// Succeeds; fails only on a station without shops, where no wish could be made.
  TaskStatus OnUpdate() override;
};

}  // namespace ws
