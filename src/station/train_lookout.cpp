/*
 * Derives the train's look from its movement and its wait task: each LateUpdate compares x with
 * the previous frame's, turns the train when the direction changes, then refreshes the clock.
 */
#include "station/train_lookout.h"

#include <cmath>
#include <string>

#include "platform/media/sprite_renderer.h"
#include "platform/objects/game_object.h"
#include "platform/ui/ui_text.h"
#include "station/train_wait.h"

namespace ws {

void TrainLookout::Start() {
  _lastX = transform()->position().x;
  // The stored direction starts at 0, so this call passes the early return and lays out the
  // carriages before the train moves.
  Face(1);
  if (GameObject* clock = Clock.get()) clock->SetActive(false);
}

void TrainLookout::Face(float direction) {
  if (direction == _direction) return;
  _direction = direction;
  if (SpriteRenderer* body = Locomotive.get()) body->flipX = PictureFacesLeft == (direction > 0);
  for (size_t i = 0; i < Carriages.size(); ++i)
    if (Transform* car = Carriages[i].get()) {
      Vector3 p = car->localPosition();
      // Driving right with Spacing 1, the carriages stand at -1, -2 and so on.
      p.x = -direction * Spacing * static_cast<float>(i + 1);
      car->SetLocalPosition(p);
    }
}

void TrainLookout::LateUpdate() {
  const float x = transform()->position().x;
  // The threshold keeps a standing train facing as it was.
  if (std::fabs(x - _lastX) > 1e-4f) Face(x > _lastX ? 1.f : -1.f);
  _lastX = x;
  GameObject* clock = Clock.get();
  if (!clock) return;
  const bool waiting = Wait && Wait->running() && Wait->currentTime() > 0;
  if (clock->activeSelf() != waiting) clock->SetActive(waiting);
  if (!waiting) return;
  // Rounding up shows 4.2 s as 5, and 1 until the time is gone.
  const int seconds = static_cast<int>(std::ceil(Wait->currentTime()));
  if (seconds == _shownSeconds) return;
  _shownSeconds = seconds;
  if (Text* text = ClockText.get()) text->text = std::to_string(seconds);
}

}  // namespace ws
