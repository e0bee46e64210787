// TrainCustomersData: the configuration record of one train level, made by the designers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.h"

namespace ws {

class Template;

struct TrainCustomersData {
  /// Seconds the train waits at the stop once its customers are out.
  float TrainDuration = 0;
  /// Spawn attempts the train makes on arrival, one per spawn interval.
  int32_t NumCustomers = 0;
  /// The most customers that may walk the station at once.
  int32_t MaxCustomersInScene = 0;
  /// The train to copy when the level is called; it carries the train's behaviour tree.
  /// Owned by the engine.
  Template* TrainTemplate = nullptr;
  /// World points where this train's customers are placed; at least one.
  std::vector<Vector3> SpawnPosition;
};

}  // namespace ws
