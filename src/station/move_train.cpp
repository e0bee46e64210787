#include "station/move_train.h"

#include "platform/objects/engine.h"

namespace ws {

namespace {
constexpr float kStopDistance = 0.3f;
constexpr float kPace = 0.8f;  // 1/s: the step is this share of the remaining distance
}  // namespace

void MoveTrain::Update() {
  if (_stopMove) return;
  Transform* t = transform();
  const Vector3 position = t->position();
  const float distance = Vector2::Distance(position.xy(), target.xy());
  if (distance <= kStopDistance) return;
  t->SetPosition(Vector3::MoveTowards(position, target, distance * kPace * Time::deltaTime()));
}

}  // namespace ws
