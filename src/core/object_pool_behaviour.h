// ObjectPoolBehaviour: a small pool of copies of one template, filled up front so that a burst
// of effects allocates nothing. A copy is free while its object is inactive; whoever takes one
// activates it, and it returns to the pool by deactivating itself.
#pragma once

#include <vector>

#include "core/object_pool_data.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;

class ObjectPoolBehaviour : public Component {
 public:
  /// The pool's recipe (a data asset, not owned).
  const ObjectPoolData* Data = nullptr;
  /// The copies, in creation order; the search for a free one follows this order.
  std::vector<Ref<GameObject>> PooledObjects;

  /// An inactive copy for the caller to activate: the first free one in creation order, or a
  /// new one when every copy is in use and the pool may grow; null otherwise.
  GameObject* GetPooledObject();
  /// Makes the up-front copies, each inactive and not parented under the pool.
  void CreatePool();

  void Awake() override;

 private:
  GameObject* MakeCopy();
};

}  // namespace ws
