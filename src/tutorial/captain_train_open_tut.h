// CaptainTrainOpenTut: the first talk: the overlay shows and the dialogue panel slides in; the
// task ends with the talk (stage 1).
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class CaptainTrainOpenTut : public Action {
 public:
  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;
};

}  // namespace ws
