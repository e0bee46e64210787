/*
 * Moves a fruit down a little each frame until it touches the basket or the ground, then takes it
 * out of play and tells its spawner through the matching callback.
 */
#include "minigames/fruit_catching/frutta.h"

#include <utility>

#include "minigames/fruit_catching/cesto_frutta.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"

namespace ws {

void Frutta::Init(Action killAction, Action fallAction) {
  _killAction = std::move(killAction);
  _fruttaFallAction = std::move(fallAction);
}

void Frutta::Start() { Destroy(gameObject(), kLifeSeconds); }

// Scaled by frame time, so the speed holds at any frame rate: at 60 frames a second one step is
// 7/60, about 0.117 units.
void Frutta::Update() { transform()->Translate({0, -kFallSpeed * Time::deltaTime(), 0}); }

void Frutta::OnTriggerEnter2D(Collider2D& other) {
  if (other.CompareTag(CestoFrutta::kBasketTag)) {
    if (_killAction) _killAction(*this);
    // The bot's Look skips inactive objects, so a caught fruit stops counting before its timed
    // Destroy.
    gameObject()->SetActive(false);
  } else if (other.CompareTag(CestoFrutta::kGroundTag)) {
    gameObject()->SetActive(false);
    if (_fruttaFallAction) _fruttaFallAction(*this);
  }
}

}  // namespace ws
