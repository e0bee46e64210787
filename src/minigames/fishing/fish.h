// Fish: the fish of the pond. From 0.5 s after the scene starts, and every 10 s after that, it
// jumps to a random place of the pond, unless it is hooked. The jump is a teleport; the physics
// still sees it enter or leave the hook. Places are in the scene's own units: the frame of the
// fish's parent, the minigame's world root, which lies far from the station.
#pragma once

#include "platform/objects/component.h"

namespace ws {

class Fish : public Component {
 public:
  /// The fish may jump (false while the hook touches it).
  bool FishCanMove = true;

  /// The area it jumps within, scene units; every pond is laid out around it.
  static constexpr float kMinX = -26, kMaxX = 22, kMinY = -8, kMaxY = 19;
  static constexpr float kFirstJumpSeconds = 0.5f;
  static constexpr float kJumpEverySeconds = 10;

  /// Named call "SpawnAtRandom": jumps to a random point of the area when it may move.
  void SpawnAtRandom();

  void Start() override;
};

}  // namespace ws
