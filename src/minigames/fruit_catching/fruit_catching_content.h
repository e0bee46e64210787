// The fruit stand's content (data/minigames/fruit_catching.json): the spawn points, the basket
// and its limits, the ground zone, the fruit and the bomb, and the steering buttons. World
// values are scene units (from the minigame's world root); interface values canvas units of
// the 1280×720 reference screen, from its centre.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/math.h"

namespace ws {

struct Sprite;

struct FruitCatchingContent {
  /// Not negative.
  float startSeconds = 25;
  /// What the scene camera looks at, and half the height it shows.
  Vector2 cameraCenter;
  float cameraSize = 8;
  /// Where fruit and bombs appear; at least two distinct points.
  std::vector<Vector2> spawnPositions;
  Vector2 basketStart{0, -4.5f};
  float basketMinX = -8, basketMaxX = 8;
  Vector2 basketSize{3.6f, 1.2f};  ///< the catching zone
  float basketPicture = 4;
  const Sprite* basketSprite = nullptr;
  /// The ground zone below the basket.
  Vector2 groundCenter{0, -8.2f};
  Vector2 groundSize{40, 1.6f};
  /// The kinds of fruit and the bomb.
  std::vector<const Sprite*> fruitSprites;
  const Sprite* bombSprite = nullptr;
  float fallingSize = 2;      ///< picture, scene units
  float fallingRadius = 0.7f;  ///< trigger

  Vector2 leftButton{-520, -250}, rightButton{520, -250};
  Vector2 buttonSize{200, 150};

  std::string catchSound = "Pop";
};

/// What keeps the content from being played, as (field, what it should be) pairs, the field a
/// path under the file's top ("spawn_positions"); empty when all is well. The reader checks
/// each value's own range; these are the checks across values.
std::vector<std::pair<std::string, std::string>> CheckFruitCatchingContent(const FruitCatchingContent& content);

}  // namespace ws
