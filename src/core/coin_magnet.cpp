#include "core/coin_magnet.h"

#include "core/object_pool_behaviour.h"
#include "platform/game_object.h"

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
  // WIRE4: particle effect of copy; null -> return
  copy->SetActive(true);
  copy->transform()->SetPosition(Vector3(point.x, point.y, 0));
  // WIRE4: external forces on, force field active + influence, play
}

}  // namespace ws
