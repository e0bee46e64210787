/*
 * Fills the pool with inactive copies on waking and hands out the first inactive one, with the
 * copy's own active flag as the only record of use.
 */
#include "core/object_pool_behaviour.h"

#include "platform/base/log.h"
#include "platform/objects/engine.h"

namespace ws {

void ObjectPoolBehaviour::Awake() { CreatePool(); }

void ObjectPoolBehaviour::CreatePool() {
  PooledObjects = {};
  if (!Data || !Data->ObjectToPool) {
    Log::Warning("ObjectPoolBehaviour on '{}' has no template to pool", name());
    return;
  }
  // Clamped at zero because a negative amount cast to size_t would become a huge reserve.
  PooledObjects.reserve(static_cast<size_t>(Data->AmountToPool > 0 ? Data->AmountToPool : 0));
  for (int i = 0; i < Data->AmountToPool; ++i) MakeCopy();
}

GameObject* ObjectPoolBehaviour::GetPooledObject() {
  // Nothing is marked as taken here: a second call before the caller activates the copy returns
  // the same one.
  for (const Ref<GameObject>& copy : PooledObjects)
    if (GameObject* g = copy.get(); g && !g->activeSelf()) return g;
  if (Data && Data->ShouldExpand && Data->ObjectToPool) return MakeCopy();
  return nullptr;
}

GameObject* ObjectPoolBehaviour::MakeCopy() {
  GameObject* copy = Instantiate(*Data->ObjectToPool, Vector3{});
  copy->SetActive(false);
  PooledObjects.emplace_back(copy);
  return copy;
}

}  // namespace ws
