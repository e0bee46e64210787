// CustomerMustReturnToTrainAction: the train is leaving — the customer hurries to it and boards.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class Customer;
class GameObject;

class CustomerMustReturnToTrainAction : public Action {
 public:
  Customer* CustomerAI = nullptr;
  // The hurry effects.
  GameObject* SmokeParticle = nullptr;
  GameObject* DropLeftParticle = nullptr;
  GameObject* DropRightParticle = nullptr;

  void OnStart() override;
  TaskStatus OnUpdate() override;
  /// Always removes the customer, on arrival or when cut short.
  void OnEnd() override;
};

}  // namespace ws
