/*
 * Computes one tick of a drive and leaves applying the position to the caller.
 */
#include "station/train_approach.h"

namespace ws {

namespace {
// Both limits are squared: 0.1 is about 0.32 units, 5 about 2.24.
constexpr float kArrivedSqrDistance = 0.1f;
constexpr float kNearSqrDistance = 5.0f;
}  // namespace

TrainApproachStep ApproachTrain(Vector3 position, Vector3 target, Vector3 reference, float speed, float deltaTime) {
  TrainApproachStep out{position};
  const float sqrToTarget = (position - target).sqrMagnitude();
  if (sqrToTarget < kArrivedSqrDistance) {
    out.arrived = true;
    return out;
  }
  out.nearTarget = sqrToTarget < kNearSqrDistance;
  // Ten units from the reference, speed 0.5 and 0.02 s give 0.1 units.
  const float step = Vector2::Distance(position.xy(), reference.xy()) * speed * deltaTime;
  out.position = Vector3::MoveTowards(position, target, step);
  return out;
}

}  // namespace ws
