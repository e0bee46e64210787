// CaptainTrainThirdTut: the second talk, with the camera held; the overlay stays up after it
// (stage 3) for the hire stage.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class CaptainTrainThirdTut : public Action {
 public:
  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;
};

}  // namespace ws
