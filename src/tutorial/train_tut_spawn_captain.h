// TrainTutSpawnCaptain: a tutorial train's stop — it lets out one character of the tutorial (the
// captain, or the tutorial's customer) and holds the train until that one's business is done.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class Template;

class TrainTutSpawnCaptain : public Action {
 public:
  /// The character to let out. Owned by the engine.
  Template* Captain = nullptr;

  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;
};

}  // namespace ws
