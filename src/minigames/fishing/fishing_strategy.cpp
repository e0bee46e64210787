#include "minigames/fishing/fishing_strategy.h"

#include <algorithm>
#include <cmath>

#include "minigames/fishing/fish.h"
#include "minigames/fishing/fish_manager.h"
#include "minigames/fishing/small_line_fishing.h"
#include "minigames/fishing/test_move_sprite.h"
#include "platform/media/camera.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/rect_transform.h"

namespace ws {

namespace {
template <class T>
T* First(Engine& engine, const Scene& scene) {
  auto all = FindInScene<T>(engine, scene);
  return all.empty() ? nullptr : all.front();
}
// The longest push at a time, frames: the bot looks again after it.
constexpr int kMaxPushFrames = 30;
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

void FishingStrategy::Begin(Engine& engine, Scene& scene, MinigameSession&) {
  manager_ = First<FishManager>(engine, scene);
  hook_ = First<TestMoveSprite>(engine, scene);
  fish_ = First<Fish>(engine, scene);
  marker_ = First<SmallLineFishing>(engine, scene);
  stick_ = First<OnScreenStick>(engine, scene);
  pick_ = First<HoldButton>(engine, scene);
  camera_ = First<Camera>(engine, scene);
}

bool FishingStrategy::Act(BotHands& hands) {
  FishManager* manager = manager_.get();
  if (!manager || manager->ended() || !hook_ || !fish_ || !marker_) return false;
  // The bar is up while the hook is on the fish: time the pull. Otherwise go for the fish.
  if (pick_ && pick_->gameObject()->activeInHierarchy()) return Pull(hands);
  return Steer(hands);
}

bool FishingStrategy::Steer(BotHands& hands) {
  Vector2 centre;
  if (!stick_ || !BotHands::ScreenOf(GetRectTransform(stick_->gameObject()), centre)) return false;
  const Vector3 from = hook_->transform()->localPosition(), to = fish_->transform()->localPosition();
  const Vector2 way{to.x - from.x, to.y - from.y};
  const float distance = way.magnitude();
  if (distance < 0.05f) return false;
  // The hook goes at full speed whatever the push, so the time held is the distance.
  const int frames = std::clamp(static_cast<int>(distance / (hook_->HorizontalSpeed * kFrame)), 1, kMaxPushFrames);
  const float radius = GetRectTransform(stick_->gameObject())->worldRect().width * 0.5f;
  hands.Hold(centre + way.normalized() * radius * 0.6f, frames);
  return true;
}

bool FishingStrategy::Pull(BotHands& hands) {
  SmallLineFishing* marker = marker_.get();
  const GameObject* target = marker->TargetBarPos.get();
  Vector2 button;
  if (!target || !marker->moveLine() || !BotHands::ScreenOf(GetRectTransform(pick_->gameObject()), button)) return false;
  if (!decided_) {
    decided_ = true;
    wrong_ = hands.Mistake();
  }
  // The tap lands in the next frame: judge where the marker will be then.
  const float step = marker->YVelocity * kFrame * (marker->changeDir ? 1.f : -1.f);
  const float gap = std::fabs(marker->transform()->localPosition().y + step - target->transform()->localPosition().y);
  const bool now = wrong_ ? gap > 3 * marker->MinYDistance : gap < marker->MinYDistance * 0.4f;
  if (!now) return false;
  hands.Tap(button);
  return true;
}

}  // namespace ws
