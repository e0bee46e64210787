// The fishing scene's content (data/minigames/fishing.json): the pond, the hook, the fish, the
// bar, the rod and the controls. World values are scene units (from the minigame's world
// root); interface values are canvas units of the 1280×720 reference screen, from its centre. The fish's jump area and the target line's range are fixed by the
// code (Fish, SmallLineFishing): the content is checked to fit around them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/math.h"

namespace ws {

struct Sprite;

struct FishingContent {
  int32_t startSeconds = 30;
  /// What the scene camera looks at, and half the height it shows.
  Vector2 cameraCenter{-2, 5.5f};
  float cameraSize = 23;

  // The pond (world).
  Vector2 pondCenter{-2, 5.5f};
  Vector2 pondSize{58, 35};
  const Sprite* pondSprite = nullptr;
  /// The hook: where it starts, its speed, its limits and the radius of its trigger.
  Vector2 hookStart{-2, 5};
  float hookSpeed = 12;
  float hookMinX = -27, hookMaxX = 23, hookMinY = -9, hookMaxY = 20;
  float hookRadius = 1;
  float hookSize = 3.2f;
  const Sprite* hookSprite = nullptr;
  /// The fish: where it waits for its first jump, and its size.
  Vector2 fishStart{10, 12};
  float fishSize = 5;
  const Sprite* fishSprite = nullptr;
  float lineWidth = 0.15f;

  // The bar (interface): its marker sweeps between markerMinY and markerMaxY (bar units);
  // barUnit canvas units make one bar unit.
  Vector2 barPosition{545, -55};
  float barUnit = 120;
  float barWidth = 0.9f;  ///< bar units
  float markerMinY = -1.1f, markerMaxY = 1.1f;
  float markerSpeed = 1.6f;  ///< bar units per second
  float minYDistance = 0.15f;
  /// The rod at the top right: the middle of its pole, its length and its lean to the left
  /// (degrees); the line hangs from the top of the pole.
  Vector2 rodPosition{450, 205};
  float rodLength = 230;
  float rodAngle = 38;

  // The controls (interface).
  Vector2 stickPosition{-525, -245};
  float stickSize = 210;
  Vector2 pickPosition{510, -285};
  Vector2 pickSize{230, 100};

  std::string backgroundSound = "PondMusic";
  std::string hookedSound = "Splash";
};

/// What keeps the content from being played, as (field, what it should be) pairs, the field a
/// path under the file's top ("hook.limits"); empty when all is well. The reader checks each
/// value's own range; these are the checks across values.
std::vector<std::pair<std::string, std::string>> CheckFishingContent(const FishingContent& content);

}  // namespace ws
