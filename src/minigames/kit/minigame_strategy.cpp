/*
 * Turns a strategy's decisions into touch events on the engine's Input, and elements or world
 * points into the screen positions those gestures take.
 */
#include "minigames/kit/minigame_strategy.h"

#include "platform/input/input.h"
#include "platform/media/camera.h"
#include "platform/ui/rect_transform.h"

namespace ws {

bool BotHands::Mistake() const { return random_.NextDouble() < mistakeRate_; }

void BotHands::Tap(Vector2 screen) const { engine_.Get<Input>().Tap(screen); }

void BotHands::Drag(Vector2 from, Vector2 to, int steps) const {
  Input& input = engine_.Get<Input>();
  // A count below 1 becomes 1, so the division below never divides by zero and the drag still has
  // one move, straight to `to`.
  steps = steps < 1 ? 1 : steps;
  input.FeedTouchBegin(0, from);
  input.FeedFrameBreak();
  for (int i = 1; i <= steps; ++i) {
    // With 6 steps the moves land at 1/6, 2/6 and so on up to 6/6, so the finger is already on
    // `to` when it lifts.
    input.FeedTouchMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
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
