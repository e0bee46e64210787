#include "minigames/claw_machine/claw_machine_strategy.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "minigames/claw_machine/clawmachine_reward.h"
#include "minigames/claw_machine/gancio_claw_machine.h"
#include "minigames/claw_machine/claw_hold_button.h"
#include "minigames/claw_machine/start_claw_machine_minigame.h"
#include "minigames/unload_shop_scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/rect_transform.h"

namespace ws {
namespace {

// Close enough over the target to drop: less than a frame's travel at the claw's speed.
constexpr float kAimTolerance = 0.06f;
// The balls tumble into the case for a while after the start.
constexpr double kSettleSeconds = 2.5;
constexpr float kSettledSpeed = 0.2f;

float BallRadius(const ClawmachineReward& ball) {
  const auto* shape = ball.GetComponent<CircleCollider2D>();
  return shape ? shape->radius() : 0.5f;
}

}  // namespace

void ClawMachineStrategy::Begin(Engine& engine, Scene& scene, MinigameSession&) {
  begunAt_ = engine.time().time;
  if (auto claws = FindInScene<GancioClawMachine>(engine, scene); !claws.empty()) claw_ = claws.front();
  for (ClawHoldButton* b : FindInScene<ClawHoldButton>(engine, scene)) {
    RectTransform* rt = GetRectTransform(b->gameObject());
    if (b->gameObject()->name == "Left") left_ = rt;
    if (b->gameObject()->name == "Right") right_ = rt;
    if (b->gameObject()->name == "Drop") drop_ = rt;
  }
  if (auto leave = FindInScene<UnloadShopScene>(engine, scene); !leave.empty()) leave_ = GetRectTransform(leave.front()->gameObject());
  if (auto launcher = FindInScene<StartClawMachineMinigame>(engine, scene); !launcher.empty()) panel_ = launcher.front()->UIRect;
  for (ClawmachineReward* b : FindInScene<ClawmachineReward>(engine, scene)) balls_.push_back(b);
}

bool ClawMachineStrategy::Settled() const {
  for (const Ref<ClawmachineReward>& b : balls_)
    if (b && b->gameObject()->activeInHierarchy() && b->RB && b->RB->velocity().magnitude() > kSettledSpeed) return false;
  return true;
}

float ClawMachineStrategy::PickTarget(BotHands& hands) const {
  GancioClawMachine* claw = claw_.get();
  std::vector<const ClawmachineReward*> onTop;  // the balls no other ball lies on
  std::vector<std::pair<float, float>> taken;  // the x span of every ball
  for (const Ref<ClawmachineReward>& b : balls_) {
    if (!b || !b->gameObject()->activeInHierarchy()) continue;
    const Vector3 p = b->transform()->position();
    const float r = BallRadius(*b);
    taken.emplace_back(p.x - r, p.x + r);
    // A ball half past a limit is still under the claw's tip at that limit.
    if (p.x < claw->MinX - r / 2 || p.x > claw->MaxX + r / 2) continue;
    const bool covered = std::any_of(balls_.begin(), balls_.end(), [&](const Ref<ClawmachineReward>& o) {
      if (!o || o.get() == b.get() || !o->gameObject()->activeInHierarchy()) return false;
      const Vector3 q = o->transform()->position();
      return q.y > p.y + r / 2 && std::fabs(q.x - p.x) < r + BallRadius(*o);
    });
    if (!covered) onTop.push_back(b.get());
  }
  // Any ball of the top layer, so every kind of prize comes up now and then.
  if (!onTop.empty() && !hands.Mistake()) {
    const ClawmachineReward* pick = onTop[static_cast<size_t>(hands.random().Next(static_cast<int>(onTop.size())))];
    return std::clamp(pick->transform()->position().x, claw->MinX, claw->MaxX);
  }
  // Wrong: over the widest stretch of floor no ball covers (the claw's home over the chute,
  // at worst), where the tip meets nothing.
  std::sort(taken.begin(), taken.end());
  float from = claw->MinX, bestMid = claw->MinX, bestWidth = 0;
  for (const auto& [left, right] : taken) {
    if (left - from > bestWidth) {
      bestWidth = left - from;
      bestMid = (from + left) / 2;
    }
    from = std::max(from, right);
  }
  if (claw->MaxX - from > bestWidth) bestMid = (from + claw->MaxX) / 2;
  return std::clamp(bestMid, claw->MinX, claw->MaxX);
}

bool ClawMachineStrategy::Act(BotHands& hands) {
  GancioClawMachine* claw = claw_.get();
  if (!claw) return false;
  Vector2 at;
  if (claw->Stranded()) return BotHands::ScreenOf(leave_.get(), at) ? (hands.Tap(at), true) : false;
  if (claw->moveVertical()) return false;
  // The control panel slides up first; the balls tumble in.
  if (RectTransform* panel = panel_.get();
      panel && std::fabs(panel->anchoredPosition().y - StartClawMachineMinigame::kSlideTargetY) > 1)
    return false;
  if (hands.engine().time().time - begunAt_ < kSettleSeconds || !Settled()) return false;
  if (!aimed_) {
    aimed_ = true;
    target_ = PickTarget(hands);
  }
  const float dx = target_ - claw->transform()->position().x;
  if (std::fabs(dx) <= kAimTolerance) return BotHands::ScreenOf(drop_.get(), at) ? (hands.Tap(at), true) : false;
  if (!BotHands::ScreenOf((dx > 0 ? right_ : left_).get(), at)) return false;
  // Held for the frames the distance takes, a frame short, so the claw stops just before the
  // target; the next look corrects the rest.
  const float perFrame = claw->Velocity * std::max(hands.engine().time().deltaTime, 1e-3f);
  const int frames = std::max(0, static_cast<int>(std::fabs(dx) / perFrame) - 1);
  hands.Hold(at, frames);
  return true;
}

}  // namespace ws

namespace ws {

void ClawMachineStrategy::Tally(std::map<std::string, int64_t>& paid) const {
  const GancioClawMachine* claw = claw_.get();
  const ClawmachineReward* prize = claw ? claw->paidBall() : nullptr;
  if (!prize) return;
  switch (prize->rewardType) {
    case BallRewardType::Coins: paid["coins"] += prize->BallReward; break;
    case BallRewardType::Gems: paid["gems"] += prize->BallReward; break;
    case BallRewardType::Tickets: paid["tickets"] += prize->BallReward; break;
  }
}

}  // namespace ws
