// The fishing scene's own parts, built from its content: the pond in the world (the fish, the
// hook and the line), and on the canvas the rod, the bar with its marker and target, the stick
// and the pick-fish button. The frame around them (backdrop, camera, clock, banner, result
// screens, leave control) is the minigame kit's; the caller wires the controller to it.
#pragma once

#include "platform/base/math.h"

namespace ws {

class Engine;
class Fish;
class FishManager;
class GameObject;
class Grabbbling;
class HoldButton;
class OnScreenStick;
class RectTransform;
class SmallLineFishing;
class TestMoveSprite;
class Transform;
struct FishingContent;

struct FishingParts {
  FishManager* manager = nullptr;
  Fish* fish = nullptr;
  TestMoveSprite* hook = nullptr;
  Grabbbling* line = nullptr;
  RectTransform* rod = nullptr;
  GameObject* bar = nullptr;
  SmallLineFishing* marker = nullptr;
  GameObject* target = nullptr;
  HoldButton* pick = nullptr;
  OnScreenStick* stick = nullptr;
};

/// Builds the parts under `world` (an unscaled object at the origin) and `canvas` (a screen-space
/// canvas's rectangle); inside a scene builder.
FishingParts BuildFishingParts(Engine& engine, const FishingContent& content, Transform* world, Transform* canvas);

}  // namespace ws
