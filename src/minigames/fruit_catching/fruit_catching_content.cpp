#include "minigames/fruit_catching/fruit_catching_content.h"

#include <fmt/format.h>

namespace ws {

namespace {
// The basket tells spawn points apart by this squared distance.
constexpr float kSamePointSqr = 9.9999994e-11f;

int DistinctPoints(const std::vector<Vector2>& points) {
  int distinct = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = (points[i] - points[j]).sqrMagnitude() < kSamePointSqr;
    if (!seen) ++distinct;
  }
  return distinct;
}
}  // namespace

std::vector<std::string> CheckFruitCatchingContent(const FruitCatchingContent& c) {
  std::vector<std::string> errors;
  auto need = [&](bool ok, std::string what) {
    if (!ok) errors.push_back(std::move(what));
  };
  need(c.startSeconds >= 0, fmt::format("startSeconds is {}: it must not be negative", c.startSeconds));
  const int distinct = DistinctPoints(c.spawnPositions);
  need(distinct >= 2, fmt::format("spawnPositions has {} distinct point(s): two spawns in a row need two", distinct));
  need(c.basketMinX <= c.basketMaxX, fmt::format("the basket's limits are reversed: {}..{}", c.basketMinX, c.basketMaxX));
  need(c.basketStart.x >= c.basketMinX && c.basketStart.x <= c.basketMaxX, "the basket starts outside its limits");
  need(c.basketSize.x > 0 && c.basketSize.y > 0 && c.groundSize.x > 0 && c.groundSize.y > 0 && c.fallingRadius > 0,
       "the basket, the ground and the falling things need a size");
  // A fruit from a point the basket cannot get under is always lost.
  const float reach = c.basketSize.x * 0.5f + c.fallingRadius;
  for (const Vector2& p : c.spawnPositions) {
    need(p.y > c.basketStart.y, fmt::format("the spawn point ({}, {}) is not above the basket", p.x, p.y));
    need(p.x >= c.basketMinX - reach && p.x <= c.basketMaxX + reach,
         fmt::format("the spawn point ({}, {}) is out of the basket's reach", p.x, p.y));
  }
  need(c.groundCenter.y < c.basketStart.y, "the ground zone must lie below the basket");
  need(!c.fruitSprites.empty(), "there is no kind of fruit to fall");
  need(!c.bombSprite.empty(), "the bomb has no picture");
  return errors;
}

}  // namespace ws
