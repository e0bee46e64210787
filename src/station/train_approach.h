// The way both driving tasks move a train toward a point: the step shrinks with the planar
// distance to a reference point, so the train slows as it nears that point.
#pragma once

#include "platform/base/math.h"

namespace ws {

struct TrainApproachStep {
  Vector3 position;     // where the train stands after this tick
  bool arrived = false; // already at the target: the task succeeds, nothing moved
  bool nearTarget = false;  // close enough that the running effect is put away
};

/// One tick of the approach of `position` to `target`, paced by `reference`.
/// `speed` is in 1/s, `deltaTime` in seconds.
TrainApproachStep ApproachTrain(Vector3 position, Vector3 target, Vector3 reference, float speed, float deltaTime);

}  // namespace ws
