// CoinMagnet: plays the fly-to-counter effect — a pooled burst of particles placed at the point
// of a gain and pulled by the force field at the matching counter.
#pragma once

#include <vector>

#include "core/magnet_data.h"
#include "core/shop_item_type.h"
#include "platform/base/math.h"
#include "platform/base/singleton.h"

namespace ws {

class CoinMagnet : public Singleton<CoinMagnet> {
 public:
  /// One row per reward kind (scene data); the first row of a kind is the one used.
  std::vector<MagnetData> _magnetData;

  /// Plays the effect of `type` from `point` of the station's world plane; a kind without a row,
  /// an exhausted pool or a copy without an effect plays nothing.
  void PlayPooledFX(Vector2 point, ShopItemType type);
};

}  // namespace ws
