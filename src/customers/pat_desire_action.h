// PatDesireAction: the petting window — the request, the pat control and the bar are shown
// until the customer has been patted enough or the window's time runs out.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class Canvas;
class GameObject;
class PatCustomer;

class PatDesireAction : public Action {
 public:
  /// The petting display.
  Canvas* ThisCanvas = nullptr;
  /// The request text.
  GameObject* PatText = nullptr;
  /// The pat control, wired to the customer's UpdateProgressBar.
  GameObject* PatButton = nullptr;
  /// Seconds the petting window stays open.
  float WaitTime = 0;

 private:
  float _currentTime = 0;

 public:
  /// The progress bar.
  GameObject* PatSliderGO = nullptr;
  PatCustomer* PatCustomerAI = nullptr;

  void OnStart() override;
  /// Succeeds when the window's time is over or the customer was satisfied (and has paid).
  TaskStatus OnUpdate() override;
  void OnEnd() override;
};

}  // namespace ws
