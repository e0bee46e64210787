// LevelUpCue: a shop's level-up is heard, a moment after the purchase that caused it (so that
// it follows the till and the decoration's own sound rather than drowning them).
#pragma once

#include <cstdint>

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class AudioSource;
class ShopState;

class LevelUpCue : public Component {
 public:
  Ref<ShopState> Shop;
  /// Played when the level rises, while sound effects are on.
  Ref<AudioSource> Sound;
  /// Seconds between the level-up and its sound.
  float Delay = 0.35f;

  void Start() override;
  void Update() override;

 private:
  int32_t _level = 0;  // the level last heard (the restored one at the start)
};

}  // namespace ws
