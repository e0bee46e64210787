// CaptainTrainSeventhTut: the fourth and last talk (stage 7).
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class CaptainTrainSeventhTut : public Action {
 public:
  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;
};

}  // namespace ws
