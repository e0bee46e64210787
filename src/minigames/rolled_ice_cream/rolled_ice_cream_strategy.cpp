/*
 * Plays the scene with taps on the screen, at most one for each call of Act, which returns whether
 * it tapped. Begin gathers the scene's objects; Act then chooses a container, waits for it to
 * sweep, steps the scraper under the roll that NextFlavour and RollOf name, and scrapes when Lead
 * and PredictX agree that roll and container will meet. The visit's mistake is drawn once and
 * bends either the choice of container or NextFlavour.
 */
#include "minigames/rolled_ice_cream/rolled_ice_cream_strategy.h"

#include <algorithm>
#include <cmath>

#include "minigames/rolled_ice_cream/gelateria.h"
#include "minigames/rolled_ice_cream/ice_container.h"
#include "minigames/rolled_ice_cream/raschetta.h"
#include "minigames/rolled_ice_cream/roll_ice.h"
#include "platform/input/input.h"
#include "platform/media/animator.h"
#include "platform/media/camera.h"
#include "platform/objects/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/tween/ease.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace ws {
namespace {

// The step of both predictions, whatever the real frame time is.
constexpr float kFrame = 1.0f / 60;
// How near the container's predicted x must be to the roll's for a scrape.
constexpr float kAim = 0.3f;
// A scrape's roll is given this long beyond its fall before the next move.
constexpr float kSettle = 0.3f;

}  // namespace

// A Gelateria, scraper or camera that is not found leaves its Ref empty, and Act then does
// nothing.
void RolledIceCreamStrategy::Begin(Engine& engine, Scene& scene, MinigameSession&) {
  if (auto g = FindInScene<Gelateria>(engine, scene); !g.empty()) gelateria_ = g.front();
  for (IceContainer* c : FindInScene<IceContainer>(engine, scene)) containers_.emplace_back(c);
  for (RollIce* r : FindInScene<RollIce>(engine, scene)) rolls_.emplace_back(r);
  if (auto s = FindInScene<Raschetta>(engine, scene); !s.empty()) scraper_ = s.front();
  if (auto t = FindInScene<TouchButton>(engine, scene); !t.empty()) {
    scrape_ = t.front();
    scrapeRect_ = GetRectTransform(t.front()->gameObject());
  }
  // The arrows are told apart by object name alone, so the scene must keep "Left" and "Right".
  for (Button* b : FindInScene<Button>(engine, scene)) {
    if (b->gameObject()->name == "Left") left_ = GetRectTransform(b->gameObject());
    if (b->gameObject()->name == "Right") right_ = GetRectTransform(b->gameObject());
  }
  if (auto c = FindInScene<Camera>(engine, scene); !c.empty()) camera_ = c.front();
}

void RolledIceCreamStrategy::Decide(BotHands& hands) {
  // Set before the draw, so the mistake rate applies once to the visit and not to each call of
  // Act.
  decided_ = true;
  if (hands.Mistake()) mistake_ = hands.random().Next(2) == 0 ? Mistake::Container : Mistake::Flavour;
}

// The first ordered flavour not caught yet (each ordered roll answers one catch); a wrong one
// instead while the visit's mistake is a flavour not yet taken.
const std::string* RolledIceCreamStrategy::NextFlavour() const {
  const Gelateria& g = *gelateria_;
  // Picks the first roll whose flavour is not in the order. If the order covers every flavour, the
  // search falls through to the right one.
  if (mistake_ == Mistake::Flavour && !wrongRollTaken_) {
    for (const Ref<RollIce>& r : rolls_)
      if (r && std::find(g.Rolls.begin(), g.Rolls.end(), r->RollName) == g.Rolls.end()) return &r->RollName;
  }
  for (size_t i = 0; i < g.Rolls.size(); ++i) {
    const std::string& name = g.Rolls[i];
    // Counts the name among the ordered rolls up to this one, so that repeats work: with A ordered
    // twice and caught once, the first gives 1 < 1 and is passed over, the second 1 < 2 and asks
    // for A again.
    const auto ordered = std::count(g.Rolls.begin(), g.Rolls.begin() + static_cast<std::ptrdiff_t>(i) + 1, name);
    if (std::count(g.PlayerRolls.begin(), g.PlayerRolls.end(), name) < ordered) return &name;
  }
  return nullptr;
}

// A roll of the flavour still on the machine, the nearest to the scraper.
RollIce* RolledIceCreamStrategy::RollOf(const std::string& flavour) const {
  RollIce* best = nullptr;
  const float x = scraper_->transform()->position().x;
  for (const Ref<RollIce>& r : rolls_) {
    RollIce* roll = r.get();
    // A roll that has left this state was already scraped, whether it was caught or missed.
    if (!roll || roll->RollName != flavour || !roll->IceRollAnim || !roll->IceRollAnim->IsInState("OnTheMachine")) continue;
    if (!best || std::abs(roll->transform()->position().x - x) < std::abs(best->transform()->position().x - x)) best = roll;
  }
  return best;
}

// The container's sweep, followed ahead frame by frame.
float RolledIceCreamStrategy::PredictX(const IceContainer& c, float seconds) const {
  float x = c.transform()->position().x;
  // A true changeDir means a sweep to the right. The turn takes effect on the step after a limit
  // is reached, so x may pass MinX or MaxX by up to one step.
  bool right = c.changeDir;
  for (float t = 0; t < seconds; t += kFrame) {
    x += (right ? IceContainer::kSweepSpeed : -IceContainer::kSweepSpeed) * kFrame;
    if (x >= c.MaxX) right = false;
    if (x <= c.MinX) right = true;
  }
  return x;
}

// The press lands a frame later; the scraper rises until it touches the roll; the roll then
// hops and falls until its middle meets the container's opening.
float RolledIceCreamStrategy::Lead(const RollIce& roll, const IceContainer& container) const {
  const Raschetta& s = *scraper_;
  const Bounds rollBox = roll.Collider->bounds();
  const Bounds blade = s.RaschettaCollider->bounds();
  const float startY = s.transform()->position().y;
  float t = kFrame;
  for (float u = 0; u < Raschetta::kScrapeSeconds; u += kFrame, t += kFrame) {
    const float y = startY + s.MoveY * EaseValue(kDefaultEase, u / Raschetta::kScrapeSeconds);
    // The blade's top rises with the scraper. In the default layout it starts at 0.15 and the
    // roll's lower edge is at 1.9, so they touch after a rise of 1.75 out of 2.4. If they never
    // touch, the whole scrape time is counted.
    if (y - startY + blade.max().y >= rollBox.min().y) break;
  }
  t += kFrame;
  const Collider2D* opening = container.GetComponent<BoxCollider2D>();
  const float targetY = opening ? opening->bounds().center.y : container.transform()->position().y;
  const auto& clip = roll.IceRollAnim->controller()->FindState("Rolling")->clip;
  // This is the resting height, to which the clip's offsets are added; it holds because RollOf
  // gives only rolls still on the machine.
  const float fromY = roll.transform()->position().y;
  for (float u = 0; clip && u < clip->length; u += kFrame, t += kFrame) {
    const auto& keys = clip->tracks.front().keys;
    float dy = keys.back().second.y;
    // Interpolates linearly between the two keys around u. With the default keys, u = 0.575 is
    // halfway from 0.15 to 1, so dy = 0.2 + (-7.7 - 0.2) * 0.5 = -3.75.
    for (size_t k = 1; k < keys.size(); ++k)
      if (u <= keys[k].first) {
        const float span = keys[k].first - keys[k - 1].first;
        const float w = span > 0 ? (u - keys[k - 1].first) / span : 1;
        dy = keys[k - 1].second.y + (keys[k].second.y - keys[k - 1].second.y) * w;
        break;
      }
    if (fromY + dy <= targetY) break;
  }
  return t;
}

bool RolledIceCreamStrategy::Act(BotHands& hands) {
  Gelateria* g = gelateria_.get();
  if (!g || !g->StartTimer || g->ended() || !scraper_ || !camera_) return false;
  if (!decided_) Decide(hands);
  const double now = hands.engine().time().time;

  if (!chosen_) {
    for (const Ref<IceContainer>& c : containers_) {
      // Skips a container when "is the ordered one" equals "the mistake is the container", which
      // leaves the ordered one normally and another one for the mistake.
      if (!c || (c->ContainerName == g->OrderedBase()) == (mistake_ == Mistake::Container)) continue;
      chosen_ = c;
      hands.Tap(BotHands::ScreenOf(*camera_, c->transform()->position()));
      return true;
    }
    return false;
  }
  IceContainer* container = chosen_.get();
  Raschetta* scraper = scraper_.get();
  if (!container || !container->beginMovement() || !scraper->canMoveHor()) return false;
  // lead_ still belongs to the last scrape here. Without the wait the falling roll would not be
  // among PlayerRolls yet, and NextFlavour would ask for the same flavour again.
  if (scrapedAt_ >= 0 && now - scrapedAt_ < lead_ + kSettle) return false;  // a roll still falls
  const std::string* want = NextFlavour();
  RollIce* roll = want ? RollOf(*want) : nullptr;
  if (!roll) return false;
  const float rollX = roll->transform()->position().x;
  const float dx = rollX - scraper->transform()->position().x;
  Vector2 at;
  // The tolerance absorbs rounding and is far below a column's width, so the scraper is either
  // under the roll or at least one tap away.
  if (std::abs(dx) > 0.05f) {
    if (!BotHands::ScreenOf((dx > 0 ? right_ : left_).get(), at)) return false;
    hands.Tap(at);
    return true;
  }
  TouchButton* touch = scrape_.get();
  if (!touch || !touch->interactable() || !BotHands::ScreenOf(scrapeRect_.get(), at)) return false;
  lead_ = Lead(*roll, *container);
  // Tried afresh on each call until the sweep fits: for a roll at 1.2 the predicted x must lie
  // between 0.9 and 1.5.
  if (std::abs(PredictX(*container, lead_) - rollX) > kAim) return false;
  hands.Tap(at);
  scrapedAt_ = now;
  // Marked at the tap and not at the catch, so even a missed wrong roll uses up the mistake.
  if (mistake_ == Mistake::Flavour && std::find(g->Rolls.begin(), g->Rolls.end(), roll->RollName) == g->Rolls.end())
    wrongRollTaken_ = true;
  return true;
}

}  // namespace ws
