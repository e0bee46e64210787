#include "minigames/fruit_catching/fruit_catching_strategy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "minigames/fruit_catching/bomba_frutta.h"
#include "minigames/fruit_catching/cesto_frutta.h"
#include "minigames/fruit_catching/frutta.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/rect_transform.h"

namespace ws {

namespace {
// The longest hold at a time, frames: the bot looks again after it.
constexpr int kMaxHoldFrames = 90;
constexpr float kFrame = 1.0f / 60.0f;
// Places the basket may go to are tried this far apart, scene units; waits this long apart, up
// to the longest, seconds.
constexpr float kStep = 0.25f;
constexpr float kWaitStep = 0.1f, kMaxWait = 0.8f;
// A fruit counts as caught this far inside the basket's reach; a bomb is given this much
// room beyond it, scene units.
constexpr float kCatchMargin = 0.35f;
constexpr float kBombMargin = 0.15f;
// What lands within this long after the first fruit counts for a plan; the rest is left to a
// later look, seconds.
constexpr float kHorizon = 1.4f;
// Times a plan is checked at while a thing passes the basket's height, seconds apart.
constexpr float kSample = 0.05f;
}  // namespace

void FruitCatchingStrategy::Begin(Engine& engine, Scene& scene, MinigameSession&) {
  auto baskets = FindInScene<CestoFrutta>(engine, scene);
  if (baskets.empty()) return;
  basket_ = baskets.front();
  for (HoldButton* b : FindInScene<HoldButton>(engine, scene)) {
    if (b->name() == "MoveLeft") left_ = b;
    if (b->name() == "MoveRight") right_ = b;
  }
  if (!basket_->SpawnPositions.empty() && basket_->SpawnPositions.front())
    falling_ = basket_->SpawnPositions.front()->transform()->parent();
  // What the basket catches with: its zone and a falling thing's trigger.
  float radius = 0.5f;
  for (Template* t : basket_->fruitTemplates())
    if (t)
      if (auto* c = t->PrototypeComponent<CircleCollider2D>()) radius = c->radius();
  if (const auto* zone = basket_->GetComponent<BoxCollider2D>()) {
    catchReach_ = zone->size().x * 0.5f + radius;
    catchTop_ = zone->size().y * 0.5f + radius;
  }
}

int FruitCatchingStrategy::Look(float basketY) {
  seenCount_ = 0;
  Transform* falling = falling_.get();
  if (!falling) return 0;
  Frutta* first = nullptr;
  float firstLands = std::numeric_limits<float>::max();
  const float pass = 2 * catchTop_ / Frutta::kFallSpeed;
  for (Transform* t : falling->children()) {
    if (seenCount_ == kMaxFalling) break;
    if (!t->gameObject()->activeSelf()) continue;
    Frutta* fruit = t->GetComponent<Frutta>();
    // The fruit let go on purpose is kept clear of, like a bomb, so that it surely falls.
    const bool bomb = (!fruit && t->GetComponent<BombaFrutta>()) || (fruit && fruit == ignored_.get());
    if (!fruit && !bomb) continue;
    const Vector3 p = t->localPosition();
    const float lands = (p.y - basketY - catchTop_) / Frutta::kFallSpeed;
    if (lands < -pass) continue;  // below the basket already
    seen_[static_cast<size_t>(seenCount_++)] = {p.x, lands, bomb, false};
    if (fruit && !bomb && lands < firstLands) {
      first = fruit;
      firstLands = lands;
    }
  }
  if (first && first != current_.get()) {
    current_ = first;
    if (fruitSeen_++ == letGo_) ignored_ = first;  // the one mistake: this fruit is let go
  }
  for (int i = 0; i < seenCount_; ++i) {
    Falling& f = seen_[static_cast<size_t>(i)];
    f.first = !f.bomb && f.lands == firstLands && first != ignored_.get();
  }
  return seenCount_;
}

float FruitCatchingStrategy::Score(float from, const Plan& plan, float firstLands) const {
  const float speed = CestoFrutta::kBasketSpeed;
  const float pass = 2 * catchTop_ / Frutta::kFallSpeed;
  auto at = [&](float t) {
    const float moved = std::min(std::max(t - plan.wait, 0.f) * speed, std::fabs(plan.x - from));
    return from + (plan.x >= from ? moved : -moved);
  };
  const float horizon = std::max(firstLands, plan.wait + std::fabs(plan.x - from) / speed) + kHorizon;
  float score = 0;
  for (int i = 0; i < seenCount_; ++i) {
    const Falling& f = seen_[static_cast<size_t>(i)];
    if (f.lands > horizon) continue;
    if (f.bomb) {
      // The basket only moves one way, so the places it passes through while the bomb passes
      // lie between where it is at the first and the last moment: far from the bomb at both
      // and on the same side, it is far all along (the frame's bulk of plans ends here).
      const float reach = catchReach_ + kBombMargin;
      const float a = at(std::max(f.lands - kSample, 0.f)) - f.x, b = at(f.lands + pass + kSample) - f.x;
      if ((a <= -reach && b <= -reach) || (a >= reach && b >= reach)) continue;
      // Anywhere near it while it passes the basket's height is too near.
      for (float t = std::max(f.lands - kSample, 0.f); t <= f.lands + pass + kSample; t += kSample)
        if (std::fabs(at(t) - f.x) < reach) return -1;
    } else if (std::fabs(at(f.lands + pass * 0.5f) - f.x) < catchReach_ - kCatchMargin) {
      // Under it when it is level with the basket's middle: a sure catch.
      score += f.first ? 100.f : 10.f;
    }
  }
  // Sooner and shorter is better.
  return score + 5 - plan.wait - std::fabs(plan.x - from) * 0.1f;
}

FruitCatchingStrategy::Plan FruitCatchingStrategy::Choose(float basketX) const {
  Plan best{basketX, 0};
  float bestScore = -std::numeric_limits<float>::max();
  float firstLands = kMaxWait;  // the same for every plan
  float everyCatch = 0;         // what a plan that caught everything would score for its catches
  for (int i = 0; i < seenCount_; ++i) {
    const Falling& f = seen_[static_cast<size_t>(i)];
    if (f.first) firstLands = f.lands;
    if (!f.bomb) everyCatch += f.first ? 100.f : 10.f;
  }
  for (float wait = 0; wait <= kMaxWait + 1e-3f; wait += kWaitStep)
    for (float x = basket_->MinX; x <= basket_->MaxX + 1e-3f; x += kStep) {
      // Not worth scoring a plan that could not beat the best one even catching everything.
      if (everyCatch + 5 - wait - std::fabs(x - basketX) * 0.1f <= bestScore) continue;
      const float s = Score(basketX, {x, wait}, firstLands);
      if (s > bestScore) {
        bestScore = s;
        best = {x, wait};
      }
    }
  // Staying put counts as a plan too.
  if (Score(basketX, {basketX, 0}, firstLands) >= bestScore) best = {basketX, 0};
  return best;
}

bool FruitCatchingStrategy::Act(BotHands& hands) {
  CestoFrutta* basket = basket_.get();
  if (!basket || !basket->StartTimer || basket->ended()) return false;
  if (!decided_) {
    decided_ = true;
    if (hands.Mistake()) letGo_ = 2 + hands.random().Next(6);
  }
  const Vector3 at = basket->transform()->localPosition();
  Look(at.y);
  const Plan plan = Choose(at.x);
  const float dx = plan.x - at.x;
  if (plan.wait > 0 || std::fabs(dx) < 0.05f) return false;
  HoldButton* button = (dx > 0 ? right_ : left_).get();
  Vector2 screen;
  if (!button || !BotHands::ScreenOf(GetRectTransform(button->gameObject()), screen)) return false;
  const int frames = std::clamp(static_cast<int>(std::fabs(dx) / (CestoFrutta::kBasketSpeed * kFrame)), 1, kMaxHoldFrames);
  hands.Hold(screen, frames);
  return true;
}

}  // namespace ws
