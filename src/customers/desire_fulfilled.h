// DesireFulfilled: the customer strolls on while its wish bar empties; it succeeds when the
// player has picked it (claiming its shop) and fails when the wish expires.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class Customer;
class Image;

class DesireFulfilled : public Conditional {
 public:
  Customer* CustomerAI = nullptr;
  /// Seconds the wish lasts.
  float Time = 20;
  /// The wish bar; its fill empties linearly.
  Image* FillImage = nullptr;

  void OnStart() override;
  TaskStatus OnUpdate() override;

 private:
  float _currentTime = 0;
};

}  // namespace ws
