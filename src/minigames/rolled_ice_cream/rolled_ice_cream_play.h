// The play area of the rolled-ice-cream scene, in world units from its root: the ice machine
// with its rolls, the scraper, the dispenser, the two containers and the order displays, wired
// to a Gelateria. The scene adds the interface around it (controls, clock, result screens).
//
// A roll is an object at its place on the machine whose animator ("RollIce") carries its
// "Ice" child, which holds the RollIce and the trigger, down past the containers' sweep line,
// spinning, so a roll falls into a container only if the container is under it on the way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/tween/ease.h"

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
struct Sprite;

struct RolledIceCreamLayout {
  struct Flavour {
    std::string name;
    const Sprite* sprite = nullptr;
  };
  struct Container {
    std::string name;
    const Sprite* sprite = nullptr;
    Vector2 position;  ///< where it waits to be chosen
  };

  int32_t startSeconds = 30;
  float lookSeconds = 3;
  std::vector<Flavour> flavours;
  /// Flavour names the first and the second ordered roll are drawn from.
  std::vector<std::string> firstRolls, secondRolls;
  /// Two: a cone and a cup.
  std::vector<Container> containers;
  /// The containers an order may come in, by name.
  std::vector<std::string> bases;
  /// The flavour of each roll on the machine, left to right, one column apart (moveX).
  std::vector<std::string> machine;

  Vector2 machineCenter{0, 1.2f};
  Vector2 machineSize{7.2f, 3};  ///< the scraper's bounds; the plate is drawn a little larger
  float rollY = 2.2f;
  float rollSize = 0.8f;
  float rollFallY = -5.5f;   ///< where a missed roll ends
  float rollSeconds = 1;     ///< of the fall
  Vector2 scraperStart{0, 0};
  Vector2 scraperSize{1, 0.3f};
  float moveX = 1.2f;
  float moveY = 2.4f;
  float descent = 1.6f;
  float minX = -3.6f, maxX = 3.6f;
  Vector2 dispenser{0, 3.6f};
  float dispenserRise = 2.7f;
  Vector2 orderPosition{0, 0.4f};
  float orderSize = 3.2f;
  float containerSize = 1.5f;
  Ease descentEase = Ease::OutQuad;
  Ease stepEase = Ease::OutQuad;
};

struct RolledIceCreamParts {
  Gelateria* gelateria = nullptr;
  std::vector<IceContainer*> containers;  ///< in layout order
  std::vector<IceContainerMain*> orders;  ///< in layout order, hidden
  std::vector<RollIce*> rolls;            ///< left to right
  Raschetta* scraper = nullptr;
  IceDispenser* dispenser = nullptr;
  BoxCollider2D* machine = nullptr;
};

/// What is wrong with the layout, or empty: every name must be known, the two ordered rolls
/// must be able to differ whatever the first draw is (or the order could never be set up), every
/// flavour an order may hold must lie on the machine (or the order could not be won), and every
/// base must be a container the player can choose.
std::string CheckRolledIceCreamLayout(const RolledIceCreamLayout& layout);

/// Builds the play area under `root` (inside a scene builder). The scraper's touch control and
/// the Gelateria's interface fields are the scene's to set.
RolledIceCreamParts BuildRolledIceCreamPlay(Engine& engine, Transform* root, const RolledIceCreamLayout& layout);

}  // namespace ws
