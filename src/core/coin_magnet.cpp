/*
 * Finds the row of the reward kind, takes a copy from that row's pool and plays its particles from
 * the given point, drawn by the row's force field.
 */
#include "core/coin_magnet.h"

#include "core/object_pool_behaviour.h"
#include "platform/media/particle_system.h"
#include "platform/objects/game_object.h"

namespace ws {

void CoinMagnet::PlayPooledFX(Vector2 point, ShopItemType type) {
  const MagnetData* row = nullptr;
  for (const MagnetData& data : _magnetData)
    if (data.ItemType == type) {
      row = &data;
      break;
    }
  if (!row) return;
  ObjectPoolBehaviour* pool = row->FXPool.get();
  GameObject* copy = pool ? pool->GetPooledObject() : nullptr;
  if (!copy) return;
  ParticleSystem* effect = copy->GetComponent<ParticleSystem>();
  // Tested before activation, so a copy that cannot play is not switched on.
  if (!effect) return;
  copy->SetActive(true);
  copy->transform()->SetPosition(Vector3(point.x, point.y, 0));
  effect->externalForces.enabled = true;
  // A row without a field still plays its burst, just without this pull.
  if (ParticleSystemForceField* field = row->ForceField.get()) {
    field->gameObject()->SetActive(true);
    effect->externalForces.AddInfluence(field);
  }
  effect->Play();
}

}  // namespace ws
