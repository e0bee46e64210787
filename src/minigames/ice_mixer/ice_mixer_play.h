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

#include <vector>

#include "minigames/ice_mixer/ice_mixer_content.h"

namespace ws {

class Animator;
class BoxCollider2D;
class Engine;
class IceMinigame2;
class Template;
class Transform;

struct IceMixerParts {
  IceMinigame2* mixer = nullptr;
  Animator* lid = nullptr;
  Transform* hinge = nullptr;
  BoxCollider2D* lidCollider = nullptr;
  BoxCollider2D* inside = nullptr;
  std::vector<BoxCollider2D*> outside;
  Transform* spawn = nullptr;
};

/// The layer throws fly on, named "MixerThrows" (the station keeps layer 8 for its counters).
inline constexpr int kThrowLayer = 9;

/// Builds the play area under `root` (inside a scene builder). The templates are made once per
/// engine and found again by name when the scene comes back.
IceMixerParts BuildIceMixerPlay(Engine& engine, Transform* root, const IceMixerContent& content);

}  // namespace ws
