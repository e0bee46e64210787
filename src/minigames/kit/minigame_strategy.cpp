#include "minigames/kit/minigame_strategy.h"

#include "platform/input/input.h"
#include "platform/media/camera.h"
#include "platform/ui/rect_transform.h"

namespace ws {

bool BotHands::Mistake() const { return random_.NextDouble() < mistakeRate_; }

void BotHands::Tap(Vector2 screen) const { engine_.Get<Input>().Tap(screen); }

void BotHands::Drag(Vector2 from, Vector2 to, int steps) const {
  Input& input = engine_.Get<Input>();
  steps = steps < 1 ? 1 : steps;
  input.FeedTouchBegin(0, from);
  input.FeedFrameBreak();
  // Even steps, each one the last one again to the bit, so that a recording of the drag holds
  // little more than its ends; the last move lands on `to`.
  Vector2 last = from, step = (to - from) / static_cast<float>(steps);
  for (int i = 1; i <= steps; ++i) {
    const Vector2 at = i == steps ? to : last + step;
    step = at - last;
    last = at;
    input.FeedTouchMove(0, at);
    input.FeedFrameBreak();
  }
  input.FeedTouchEnd(0, to);
  input.FeedFrameBreak();
}

void BotHands::Hold(Vector2 at, int frames) const {
  Input& input = engine_.Get<Input>();
  input.FeedTouchBegin(0, at);
  for (int i = 0; i < frames; ++i) input.FeedFrameBreak();
  input.FeedTouchEnd(0, at);
  input.FeedFrameBreak();
}

bool BotHands::ScreenOf(const RectTransform* element, Vector2& screen) {
  if (!element || !element->gameObject()->activeInHierarchy()) return false;
  screen = element->worldRect().center();
  return true;
}

Vector2 BotHands::ScreenOf(const Camera& camera, Vector3 world) {
  const Vector3 s = camera.WorldToScreenPoint(world);
  return {s.x, s.y};
}

}  // namespace ws
