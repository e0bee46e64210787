// GoToShopAction: the picked customer hurries to its shop's counter.
#pragma once

#include <cstdint>

#include "platform/bt/behavior_tree.h"

namespace ws {

class Customer;
class GameObject;

class GoToShopAction : public Action {
 public:
  Customer* CustomerAI = nullptr;
  // The hurry effects.
  GameObject* SmokeParticle = nullptr;
  GameObject* DropLeftParticle = nullptr;
  GameObject* DropRightParticle = nullptr;

  GoToShopAction();
  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  int32_t _idleHash = 0;
};

}  // namespace ws
