// MagnetData: one row of the fly-to-counter effects, per reward kind: where its effects come
// from and the force field at its counter that pulls the particles there.
#pragma once

#include "core/shop_item_type.h"
#include "platform/objects/object.h"

namespace ws {

class ObjectPoolBehaviour;
class ParticleSystemForceField;

struct MagnetData {
  ShopItemType ItemType = ShopItemType::GoldTutorial;
  /// The pool of this kind's particle effects.
  Ref<ObjectPoolBehaviour> FXPool;
  /// The force field at this kind's counter.
  Ref<ParticleSystemForceField> ForceField;
};

}  // namespace ws
