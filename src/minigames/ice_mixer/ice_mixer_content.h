// The ice-mixer scene's content (data/minigames/ice_mixer.json): the clock, the ball kinds and
// the bomb, and the play area in world units: the throws' bodies and the mixer round its
// inside, with its lid's angles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace ws {

class ContentNode;
struct Sprite;

struct IceMixerContent {
  struct Ball {
    std::string name;
    const Sprite* sprite = nullptr;
  };

  int32_t startSeconds = 30;
  /// The ball kinds, each with a picture of its own.
  std::vector<Ball> balls;
  const Sprite* bombSprite = nullptr;
  /// Who throws, standing at the spawn point.
  const Sprite* throwerSprite = nullptr;
  /// Marks where a throw landed wrongly.
  const Sprite* wrongSprite = nullptr;
  /// On the lid control, and the tutorial's hand that points at it from its right.
  const Sprite* lidSprite = nullptr;
  const Sprite* handSprite = nullptr;
  Vector2 spawn{-6.5f, -1.5f};
  float radius = 0.3f;
  float ballMass = 2.357f;
  float ballGravity = 1.839f;
  float bombMass = 1.5715f;
  float bombGravity = 7.356f;
  float bounciness = 0.3f;
  /// The inside of the mixer (its zone); the walls stand round it, the rim at its top.
  Vector2 mixerCenter{3.5f, -2.6f};
  Vector2 mixerSize{2.4f, 2};
  float wall = 0.2f;
  /// Degrees of the hinge: the closed lid tilts a little, the open lid stands up.
  float lidClosedAngle = 6;
  float lidOpenAngle = -95;
  float lidSeconds = 0.15f;
  /// The floor's top and the width of the play area (the floor and its zone span it).
  float floorY = -4.4f;
  float width = 20;
};

/// Reads the file's top; fails through ContentNode::Fail, naming the field.
IceMixerContent ReadIceMixer(const ContentNode& root);

}  // namespace ws
