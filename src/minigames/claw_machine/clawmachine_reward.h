// ClawmachineReward: the prize of one ball of the claw machine. The ball starts hidden; the
// first time it is shown it gets a kick, so the balls tumble into the case in a new order each
// game.
#pragma once

#include <cstdint>

#include "minigames/claw_machine/ball_reward_type.h"
#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Rigidbody2D;

class ClawmachineReward : public Component {
 public:
  BallRewardType rewardType = BallRewardType::Coins;
  /// The ball's body.
  Ref<Rigidbody2D> RB;
  /// The amount paid.
  int32_t BallReward = 0;

  /// The kick of a ball's first showing, applied at its own position (N·s).
  static constexpr Vector2 kStartImpulse{5, 3};

  void Start() override;
};

}  // namespace ws
