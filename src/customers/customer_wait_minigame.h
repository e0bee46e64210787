// CustomerWaitMinigame: the customer stands at the shop until the minigame's end releases it,
// then sets off back at walking speed and counts its wish off.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class Customer;
class GameObject;

class CustomerWaitMinigame : public Conditional {
 public:
  Customer* CustomerAI = nullptr;
  /// The wish canvas.
  GameObject* ThisAICanvas = nullptr;

  TaskStatus OnUpdate() override;
  void OnEnd() override;
};

}  // namespace ws
