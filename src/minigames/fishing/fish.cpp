/*
 * Moves the fish from a repeating timer that keeps running while FishCanMove is false; a jump
 * skipped then is not made up.
 */
#include "minigames/fishing/fish.h"

#include "platform/base/random.h"
#include "platform/objects/transform.h"

namespace ws {

void Fish::Start() {
  InvokeRepeating("SpawnAtRandom", kFirstJumpSeconds, kJumpEverySeconds, [this] { SpawnAtRandom(); });
}

void Fish::SpawnAtRandom() {
  if (!FishCanMove) return;
  const float x = Random::Range(kMinX, kMaxX);
  const float y = Random::Range(kMinY, kMaxY);
  transform()->SetLocalPosition({x, y, 0});
}

}  // namespace ws
