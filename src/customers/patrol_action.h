// PatrolAction: one stroll step — head for a random wander point when the agent has no path,
// and succeed once it has no walk in progress.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class Customer;
class GameObject;

class PatrolAction : public Action {
 public:
  Customer* CustomerAI = nullptr;
  // The hurry effects.
  GameObject* SmokeParticle = nullptr;
  GameObject* DropLeftParticle = nullptr;
  GameObject* DropRightParticle = nullptr;
  /// The wish canvas.
  GameObject* ThisAICanvas = nullptr;

  void OnStart() override;
  TaskStatus OnUpdate() override;
};

}  // namespace ws
