// CaptainTrainNinthTut: a closing step the trees may use: one more train level, the call panel
// and the makers' message. It completes at once.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class CaptainTrainNinthTut : public Action {
 public:
  void OnStart() override;
};

}  // namespace ws
