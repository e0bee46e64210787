/*
 * Checks rules that span several values of the content and gathers every breach instead of
 * stopping at the first. Each breach pairs a field path with the expected value, and the caller
 * decides what to do with it. The paths are matched as text by the reader, so their spelling is
 * part of the contract.
 */
#include "minigames/fruit_catching/fruit_catching_content.h"

#include <fmt/format.h>

namespace ws {

namespace {
// The basket tells spawn points apart by this squared distance.
constexpr float kSamePointSqr = 9.9999994e-11f;

// Counts a point only if no earlier one lies at the same place, so A, B, A gives 2.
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

std::vector<std::pair<std::string, std::string>> CheckFruitCatchingContent(const FruitCatchingContent& c) {
  std::vector<std::pair<std::string, std::string>> problems;
  auto need = [&](bool ok, std::string field, std::string expected) {
    // The expected text is built by the caller even when the check passes; only a failed check
    // stores it.
    if (!ok) problems.emplace_back(std::move(field), std::move(expected));
  };
  need(c.startSeconds >= 0, "seconds", fmt::format("a time that is not negative (got {})", c.startSeconds));
  const int distinct = DistinctPoints(c.spawnPositions);
  need(distinct >= 2, "spawn_positions",
       fmt::format("at least two distinct points, so that two spawns in a row can differ (got {} distinct point(s))",
                   distinct));
  need(c.basketMinX <= c.basketMaxX, "basket.limits",
       fmt::format("a lower limit not above the upper one (got {}..{})", c.basketMinX, c.basketMaxX));
  need(c.basketStart.x >= c.basketMinX && c.basketStart.x <= c.basketMaxX, "basket.start", "a point within the basket's limits");
  // A fruit from a point the basket cannot get under is always lost.
  const float reach = c.basketSize.x * 0.5f + c.fallingRadius;
  for (size_t i = 0; i < c.spawnPositions.size(); ++i) {
    const Vector2 p = c.spawnPositions[i];
    // Half the basket plus the falling radius may overhang the limits: a 3.6 wide basket and
    // radius 0.7 give a reach of 2.5, so limits of -8..8 allow x from -10.5 to 10.5.
    need(p.y > c.basketStart.y && p.x >= c.basketMinX - reach && p.x <= c.basketMaxX + reach,
         fmt::format("spawn_positions[{}]", i),
         fmt::format("a point above the basket and within its reach, x {}..{} (got ({}, {}))", c.basketMinX - reach,
                     c.basketMaxX + reach, p.x, p.y));
  }
  need(c.groundCenter.y < c.basketStart.y, "ground", "a zone below the basket");
  need(!c.fruitSprites.empty(), "fruit", "at least one kind of fruit");
  need(c.bombSprite != nullptr, "bomb", "a picture of the bomb");
  return problems;
}

}  // namespace ws
