/*
 * Looks up the controller and the button once, then feeds touches at the button's place on the
 * screen. Whether to dawdle is drawn on the first turn that can press and kept for the strategy's
 * life, so the pace does not change midway.
 */
#include "minigames/ice_tapping/ice_tapping_strategy.h"

#include "minigames/ice_tapping/ice_minigame3.h"
#include "minigames/ice_tapping/mixer_button.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void IceTappingStrategy::Begin(Engine& engine, Scene& scene, MinigameSession&) {
  if (auto t = FindInScene<IceMinigame3>(engine, scene); !t.empty()) tapping_ = t.front();
  if (auto b = FindInScene<MixerButton>(engine, scene); !b.empty()) button_ = GetRectTransform(b.front()->gameObject());
}

// Presses count from the intro on (the bar fills whatever the clock), so the bot starts at once.
bool IceTappingStrategy::Act(BotHands& hands) {
  IceMinigame3* tapping = tapping_.get();
  Vector2 at;
  if (!tapping || tapping->ended() || !BotHands::ScreenOf(button_.get(), at)) return false;
  if (!decided_) {
    decided_ = true;
    slow_ = hands.Mistake();
  }
  Input& input = hands.engine().Get<Input>();
  for (int i = 0; i < (slow_ ? 1 : kBurst); ++i) {
    input.FeedTouchBegin(0, at);
    // The breaks put press and release in separate frames, so each is seen on its own.
    input.FeedFrameBreak();
    input.FeedTouchEnd(0, at);
    input.FeedFrameBreak();
  }
  return true;
}

}  // namespace ws
