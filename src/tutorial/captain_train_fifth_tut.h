// CaptainTrainFifthTut: the third talk (stage 5); it starts typing before the overlay is up again.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class CaptainTrainFifthTut : public Action {
 public:
  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;
};

}  // namespace ws
