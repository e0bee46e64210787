/*
 * Compares content values with one another and with the ranges fixed in Fish and SmallLineFishing,
 * and returns one pair for each rule that does not hold. Every check runs, so several problems can
 * come back from one call. The field names are paths that ReadFishing matches against the nodes it
 * has read, so a renamed field has to change in both places.
 */
#include "minigames/fishing/fishing_content.h"

#include <fmt/format.h>

#include "minigames/fishing/fish.h"
#include "minigames/fishing/small_line_fishing.h"

namespace ws {

std::vector<std::pair<std::string, std::string>> CheckFishingContent(const FishingContent& c) {
  std::vector<std::pair<std::string, std::string>> problems;
  auto need = [&](bool ok, const char* field, std::string expected) {
    if (!ok) problems.emplace_back(field, std::move(expected));
  };
  const std::string jumps =
      fmt::format("x {}..{} and y {}..{}", Fish::kMinX, Fish::kMaxX, Fish::kMinY, Fish::kMaxY);
  need(c.startSeconds > 0, "seconds", fmt::format("more than 0 seconds (got {})", c.startSeconds));
  // The default centre (-2, 5.5) and size 58 by 35 give x -31..27 and y -12..23. The fish's range
  // may touch an edge, since equal values pass.
  const Vector2 half = c.pondSize * 0.5f;
  const Vector2 pondMin = c.pondCenter - half, pondMax = c.pondCenter + half;
  need(pondMin.x <= Fish::kMinX && pondMax.x >= Fish::kMaxX && pondMin.y <= Fish::kMinY && pondMax.y >= Fish::kMaxY,
       "pond", fmt::format("a pond that holds the fish's jumps, {} (it covers x {}..{} and y {}..{})", jumps, pondMin.x,
                           pondMax.x, pondMin.y, pondMax.y));
  need(c.hookMinX <= Fish::kMinX && c.hookMaxX >= Fish::kMaxX && c.hookMinY <= Fish::kMinY && c.hookMaxY >= Fish::kMaxY,
       "hook.limits", fmt::format("limits that reach every place the fish jumps to, {} (got x {}..{} and y {}..{})",
                                  jumps, c.hookMinX, c.hookMaxX, c.hookMinY, c.hookMaxY));
  need(c.hookStart.x >= c.hookMinX && c.hookStart.x <= c.hookMaxX && c.hookStart.y >= c.hookMinY &&
           c.hookStart.y <= c.hookMaxY,
       "hook.start", "a point within the hook's limits");
  // The marker has to reach both extremes of the target's random height: the default -1.1..1.1
  // covers -1.05..1.03, while -1..1 would fail.
  need(c.markerMinY < c.markerMaxY && c.markerMinY <= SmallLineFishing::kTargetMinY &&
           c.markerMaxY >= SmallLineFishing::kTargetMaxY,
       "bar.marker", fmt::format("a sweep over the target line's range, {}..{} (got {}..{})", SmallLineFishing::kTargetMinY,
                                 SmallLineFishing::kTargetMaxY, c.markerMinY, c.markerMaxY));
  need(c.hookSpeed > 0, "hook.speed", "more than 0");
  need(c.markerSpeed > 0, "bar.marker.speed", "more than 0");
  need(c.minYDistance > 0, "bar.win_distance", "more than 0");
  return problems;
}

}  // namespace ws
