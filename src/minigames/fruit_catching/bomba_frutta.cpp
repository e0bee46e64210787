/*
 * Drops an object at a steady speed until a tagged collider or its lifetime removes it; the
 * callback given to Init is its one link to the controller.
 */
#include "minigames/fruit_catching/bomba_frutta.h"

#include <utility>

#include "minigames/fruit_catching/cesto_frutta.h"
#include "minigames/fruit_catching/frutta.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"

namespace ws {

void BombaFrutta::Init(Action killAction) { _killAction = std::move(killAction); }

void BombaFrutta::Start() { Destroy(gameObject(), Frutta::kLifeSeconds); }

void BombaFrutta::Update() { transform()->Translate({0, -Frutta::kFallSpeed * Time::deltaTime(), 0}); }

void BombaFrutta::OnTriggerEnter2D(Collider2D& other) {
  if (other.CompareTag(CestoFrutta::kBasketTag)) {
    // Runs before Destroy, while the bomb passed to it is still whole; without a callback the bomb
    // just disappears.
    if (_killAction) _killAction(*this);
    Destroy(gameObject());
  } else if (other.CompareTag(CestoFrutta::kGroundTag)) {
    Destroy(gameObject());
  }
}

}  // namespace ws
