#include "minigames/ice_mixer/ice_mixer_strategy.h"

#include <limits>

#include "minigames/ice_mixer/ice_ball.h"
#include "minigames/ice_mixer/ice_bomb.h"
#include "minigames/ice_mixer/ice_minigame2.h"
#include "minigames/ice_mixer/ice_mixer_play.h"
#include "minigames/ice_mixer/lid_toggle.h"
#include "platform/objects/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void IceMixerStrategy::Begin(Engine& engine, Scene& scene, MinigameSession&) {
  scene_ = &scene;
  if (auto m = FindInScene<IceMinigame2>(engine, scene); !m.empty()) mixer_ = m.front();
  if (auto t = FindInScene<LidToggle>(engine, scene); !t.empty()) {
    toggle_ = t.front();
    button_ = GetRectTransform(t.front()->gameObject());
  }
  for (Collider2D* c : FindInScene<Collider2D>(engine, scene))
    if (c->CompareTag("InIceMixer")) inside_ = c;
}

// The throws fly under the spawn point's parent, the scene's world; a throw is on its way
// until it is past the mixer's far wall, down inside it or down on the floor.
bool IceMixerStrategy::BombComesFirst(GameObject*& which) const {
  which = nullptr;
  IceMinigame2* mixer = mixer_.get();
  Collider2D* inside = inside_.get();
  if (!mixer || !inside || !mixer->SpawnPos) return false;
  const Bounds zone = inside->bounds();
  const float rim = zone.max().y;
  float soonest = std::numeric_limits<float>::max();
  bool bomb = false;
  for (Transform* t : mixer->SpawnPos->parent()->children()) {
    // Throws fly on their own layer; those landed already are passed over before any lookup.
    if (t->gameObject()->layer != kThrowLayer) continue;
    const Vector3 p = t->position();
    if (p.x > zone.max().x + 0.5f || p.y < rim - 0.2f || zone.Contains(p)) continue;
    IceBomb* isBomb = t->GetComponent<IceBomb>();
    IceBall* isBall = isBomb ? nullptr : t->GetComponent<IceBall>();
    Rigidbody2D* body = isBomb ? isBomb->RB.get() : isBall ? isBall->RB.get() : nullptr;
    if (!body) continue;
    const Vector2 v = body->velocity();
    // A throw not yet flying (made this frame, thrown at its start) is not on its way yet.
    if (v.x <= 0.1f && p.x < zone.min().x) continue;
    const float eta = v.x > 0.1f ? (zone.center.x - p.x) / v.x : 0;
    if (eta >= soonest) continue;
    soonest = eta;
    bomb = isBomb != nullptr;
    which = t->gameObject();
  }
  return bomb;
}

bool IceMixerStrategy::Act(BotHands& hands) {
  IceMinigame2* mixer = mixer_.get();
  LidToggle* toggle = toggle_.get();
  if (!mixer || !toggle || !mixer->StartTimer || mixer->ended()) return false;
  if (!decided_) {
    decided_ = true;
    wrong_ = hands.Mistake();
  }
  // The visit's mistake lets one throw through the wrong way, and the lid stays so until that
  // throw has landed: turning it back sooner could knock the throw where it belongs after all.
  if (letThrough_) return false;
  GameObject* next = nullptr;
  bool wantOpen = !BombComesFirst(next);
  if (wrong_ && next && !mistakeMade_) {
    mistakeMade_ = true;
    letThrough_ = next;
    wantOpen = !wantOpen;
  }
  Vector2 at;
  if (toggle->open() == wantOpen || !BotHands::ScreenOf(button_.get(), at)) return false;
  hands.Tap(at);
  return true;
}

}  // namespace ws
