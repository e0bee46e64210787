// CustomerTutAngryReturnToTrain: the tutorial's customer whose wish ran out walks back angry
// and takes half its shop's earnings, rounded down, out of the piggy bank; at the train door
// the tutorial is done all the same.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class Customer;
class GameObject;

class CustomerTutAngryReturnToTrain : public Action {
 public:
  Customer* CustomerAI = nullptr;
  /// The angry face.
  GameObject* AngryImage = nullptr;
  /// The wish canvas.
  GameObject* WishCanvas = nullptr;

  void OnStart() override;
  TaskStatus OnUpdate() override;
  /// Puts the angry face away; finishes the tutorial once the customer has arrived.
  void OnEnd() override;
};

}  // namespace ws
