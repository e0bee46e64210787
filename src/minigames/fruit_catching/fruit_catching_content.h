// The fruit stand's content: the spawn points, the basket and its limits, the ground zone, the
// fruit and the bomb, and the steering buttons. World values are world units; interface values
// canvas units of the 1280×720 reference screen, from its centre.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/math.h"

namespace ws {

struct FruitCatchingContent {
  /// Not negative.
  float startSeconds = 25;
  /// Where fruit and bombs appear; at least two distinct points.
  std::vector<Vector2> spawnPositions;
  Vector2 basketStart{0, -7};
  float basketMinX = -14, basketMaxX = 14;
  Vector2 basketSize{4, 1.5f};  ///< the catching zone
  float basketPicture = 4.5f;
  std::string basketSprite;
  /// The ground zone below the basket.
  Vector2 groundCenter{0, -11};
  Vector2 groundSize{60, 2};
  /// The kinds of fruit (sprite names) and the bomb's.
  std::vector<std::string> fruitSprites;
  std::string bombSprite;
  float fallingSize = 2.2f;   ///< picture, world units
  float fallingRadius = 0.8f;  ///< trigger

  Vector2 leftButton{-500, -250}, rightButton{500, -250};
  Vector2 buttonSize{200, 160};

  std::string catchSound = "Pop";
};

/// What keeps the content from being played, as (field, what it should be) pairs, the field a
/// path under the file's top ("spawn_positions"); empty when all is well. The reader checks
/// each value's own range; these are the checks across values.
std::vector<std::pair<std::string, std::string>> CheckFruitCatchingContent(const FruitCatchingContent& content);

}  // namespace ws
