// The fruit stand scene's own parts, built from its content: in the world the spawn points,
// the basket with its catching zone and its little bounce, the ground zone, and the templates
// of the fruit and the bomb (a bomb carries a red halo, so it is told apart at a glance); on
// the canvas the two steering buttons (held; the arrow keys and A/D hold them on desktop). The
// frame around them (backdrop, camera, clock, banner, result screens, leave control) is the
// minigame kit's; the caller wires the controller to it.
#pragma once

#include <vector>

namespace ws {

class CestoFrutta;
class Engine;
class GameObject;
class HoldButton;
class Template;
class Transform;
struct FruitCatchingContent;

struct FruitCatchingParts {
  CestoFrutta* basket = nullptr;
  HoldButton* left = nullptr;
  HoldButton* right = nullptr;
  GameObject* ground = nullptr;
  std::vector<Template*> fruit;
  Template* bomb = nullptr;
};

/// Builds the parts under `world` (an unscaled object at the origin) and `canvas` (a screen-space
/// canvas's rectangle); inside a scene builder.
FruitCatchingParts BuildFruitCatchingParts(Engine& engine, const FruitCatchingContent& content, Transform* world,
                                           Transform* canvas);

}  // namespace ws
