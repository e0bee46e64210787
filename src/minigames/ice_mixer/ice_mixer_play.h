// The play area of the ice-mixer scene, in world units from its root: the spawn point, the
// mixer (two walls and a bottom around its "InIceMixer" zone, and a lid on a hinge at its far
// rim), the floor with the "OutIceMixer" zones, and the templates of the balls and the bomb,
// wired to an IceMinigame2. The scene adds the interface around it.
//
// The mixer's animator turns the hinge: "OpenMixer" stands the lid up, "CloseMixer" lays it
// over the opening again, so the lid's collider is what keeps a throw out. Balls and bombs fly
// on a layer of their own that does not collide with itself: throws pass through each other,
// and the balls inside pile up at the bottom.
//
// Throws are aimed by their bodies: with the fixed impulse and speed factors a ball flies at
// 22.5 / mass units/s on each axis and a bomb at 30 / mass; the masses and gravity scales here
// put both arcs through the middle of the opening.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace ws {

class Animator;
class BoxCollider2D;
class Engine;
class IceMinigame2;
class Template;
class Transform;
struct Sprite;

struct IceMixerLayout {
  struct Ball {
    std::string name;
    const Sprite* sprite = nullptr;
  };

  int32_t startSeconds = 30;
  std::vector<Ball> balls;
  const Sprite* bombSprite = nullptr;
  Vector2 spawn{-7, -1.5f};
  float radius = 0.3f;
  float ballMass = 2.357f;
  float ballGravity = 1.752f;
  float bombMass = 1.5715f;
  float bombGravity = 7.01f;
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

struct IceMixerParts {
  IceMinigame2* mixer = nullptr;
  Animator* lid = nullptr;
  Transform* hinge = nullptr;
  BoxCollider2D* lidCollider = nullptr;
  BoxCollider2D* inside = nullptr;
  std::vector<BoxCollider2D*> outside;
  Transform* spawn = nullptr;
};

/// The layer throws fly on.
inline constexpr int kThrowLayer = 8;

/// Builds the play area under `root` (inside a scene builder). The templates are made once per
/// engine and found again by name when the scene comes back.
IceMixerParts BuildIceMixerPlay(Engine& engine, Transform* root, const IceMixerLayout& layout);

}  // namespace ws
