// CaptainTrainSixthTut: the decoration stage: its hint shows until the decoration is bought
// (stage 6).
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class CaptainTrainSixthTut : public Action {
 public:
  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;
};

}  // namespace ws
