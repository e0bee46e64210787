// CaptainTrainFourthTut: the hire stage: a hand points at the hire control until the hire (stage
// 4); a moment later the first shop and its keeper appear and the first-shop achievement is
// reported.
#pragma once

#include "platform/bt/behavior_tree.h"
#include "platform/time/routine.h"

namespace ws {

class CaptainTrainFourthTut : public Action {
 public:
  /// Seconds between the hire and the shop's appearance.
  float WaitInterval = 0.3f;

  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  Routine ShowFirstShop();
};

}  // namespace ws
