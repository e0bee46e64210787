// The claw machine's content (data/minigames/claw_machine.json): the glass case, the claw's
// limits, speeds and home, the slide of its control panel, and the prize balls with what each
// pays. Units: world units of the scene, from the middle of its view; seconds.
#pragma once

#include <cstdint>
#include <vector>

#include "minigames/claw_machine/ball_reward_type.h"
#include "platform/base/math.h"
#include "platform/tween/ease.h"

namespace ws {

class ContentNode;

struct ClawMachineContent {
  struct Case {
    float floor = -2.6f;   ///< the top of the floor
    float left = -4.4f;    ///< the inner faces of the side walls
    float right = 4.4f;
    float chute = -2.2f;   ///< the low wall between the prize chute (left of it) and the balls
    float chuteTop = -1.4f;
    float rail = 3.6f;     ///< the rail the claw runs along
  } glass;
  /// The claw's home, over the chute: where it starts and comes back to.
  Vector2 home{-3.3f, 3};
  float minX = -3.3f;
  float maxX = 3.5f;
  /// The hook's local y: the lowest a drop reaches, and the top.
  float maxY = -4;
  float minY = 0;
  float yVelocity = -5.5f;
  float velocity = 3;
  /// Half the height of the scene camera's view.
  float cameraSize = 6;
  Ease slideEase = Ease::OutBack;
  /// The balls' size: at least half the claw's closing drop, so that a closing claw holds the
  /// ball it stopped on and does not reach into the layer beneath.
  float ballRadius = 0.75f;
  struct Ball {
    BallRewardType prize = BallRewardType::Coins;
    int32_t amount = 1;
    Vector2 at;
  };
  std::vector<Ball> balls;
};

/// Reads the file's top; fails through ContentNode::Fail, naming the field.
ClawMachineContent ReadClawMachine(const ContentNode& root);

}  // namespace ws
