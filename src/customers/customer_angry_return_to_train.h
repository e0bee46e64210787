// CustomerAngryReturnToTrain: a customer whose wish expired leaves angry and takes half its
// shop's earnings, rounded down, out of the piggy bank.
#pragma once

#include <cstdint>

#include "platform/bt/behavior_tree.h"

namespace ws {

class Customer;
class GameObject;

class CustomerAngryReturnToTrain : public Action {
 public:
  Customer* CustomerAI = nullptr;
  /// The angry face.
  GameObject* AngryImage = nullptr;
  /// The wish canvas.
  GameObject* WishCanvas = nullptr;

  void OnStart() override;
  TaskStatus OnUpdate() override;
  /// Removes the customer, unless the train's time is up (the hurried return removes it).
  void OnEnd() override;
};

/// What an expired wish costs the piggy bank: half the shop's earnings, rounded down.
int32_t AngryPenalty(int32_t shopEarnings);

}  // namespace ws
