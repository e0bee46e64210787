// The play area of the rolled-ice-cream scene, in world units from its root: the ice machine
// with its rolls, the scraper, the dispenser, the two containers and the order displays, wired
// to a Gelateria. The scene adds the interface around it (controls, clock, result screens).
//
// A roll is an object at its place on the machine whose animator ("RollIce") carries its
// "Ice" child, which holds the RollIce and the trigger, down past the containers' sweep line,
// spinning, so a roll falls into a container only if the container is under it on the way.
#pragma once

#include <vector>

#include "minigames/rolled_ice_cream/rolled_ice_cream_content.h"

namespace ws {

class BoxCollider2D;
class Engine;
class Gelateria;
class GameObject;
class IceContainer;
class IceContainerMain;
class IceDispenser;
class Raschetta;
class RollIce;
class Transform;

struct RolledIceCreamParts {
  Gelateria* gelateria = nullptr;
  std::vector<IceContainer*> containers;  ///< in layout order
  std::vector<IceContainerMain*> orders;  ///< in layout order, hidden
  std::vector<RollIce*> rolls;            ///< left to right
  Raschetta* scraper = nullptr;
  IceDispenser* dispenser = nullptr;
  BoxCollider2D* machine = nullptr;
};

/// Builds the play area under `root` (inside a scene builder). The scraper's touch control and
/// the Gelateria's interface fields are the scene's to set.
RolledIceCreamParts BuildRolledIceCreamPlay(Engine& engine, Transform* root, const RolledIceCreamContent& content);

}  // namespace ws
