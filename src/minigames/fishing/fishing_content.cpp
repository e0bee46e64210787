#include "minigames/fishing/fishing_content.h"

#include <fmt/format.h>

#include "minigames/fishing/fish.h"
#include "minigames/fishing/small_line_fishing.h"

namespace ws {

std::vector<std::string> CheckFishingContent(const FishingContent& c) {
  std::vector<std::string> errors;
  auto need = [&](bool ok, std::string what) {
    if (!ok) errors.push_back(std::move(what));
  };
  need(c.startSeconds > 0, fmt::format("startSeconds is {}: the minigame needs some time", c.startSeconds));
  const Vector2 half = c.pondSize * 0.5f;
  const Vector2 pondMin = c.pondCenter - half, pondMax = c.pondCenter + half;
  need(pondMin.x <= Fish::kMinX && pondMax.x >= Fish::kMaxX && pondMin.y <= Fish::kMinY && pondMax.y >= Fish::kMaxY,
       fmt::format("the pond, x {}..{} and y {}..{}, does not hold the fish's jumps, x {}..{} and y {}..{}", pondMin.x,
                   pondMax.x, pondMin.y, pondMax.y, Fish::kMinX, Fish::kMaxX, Fish::kMinY, Fish::kMaxY));
  need(c.hookMinX <= Fish::kMinX && c.hookMaxX >= Fish::kMaxX && c.hookMinY <= Fish::kMinY && c.hookMaxY >= Fish::kMaxY,
       fmt::format("the hook's limits, x {}..{} and y {}..{}, leave places the fish jumps to out of reach",
                   c.hookMinX, c.hookMaxX, c.hookMinY, c.hookMaxY));
  need(c.hookStart.x >= c.hookMinX && c.hookStart.x <= c.hookMaxX && c.hookStart.y >= c.hookMinY &&
           c.hookStart.y <= c.hookMaxY,
       "the hook starts outside its limits");
  need(c.hookSpeed > 0, "hookSpeed must be more than 0");
  need(c.hookRadius > 0 && c.fishSize > 0, "the hook's radius and the fish's size must be more than 0");
  need(c.markerMinY < c.markerMaxY && c.markerMinY <= SmallLineFishing::kTargetMinY &&
           c.markerMaxY >= SmallLineFishing::kTargetMaxY,
       fmt::format("the marker's sweep, {}..{}, does not cover the target line's range, {}..{}", c.markerMinY,
                   c.markerMaxY, SmallLineFishing::kTargetMinY, SmallLineFishing::kTargetMaxY));
  need(c.markerSpeed > 0, "markerSpeed must be more than 0");
  need(c.minYDistance > 0, "minYDistance must be more than 0");
  need(c.barUnit > 0 && c.barWidth > 0, "the bar's unit and width must be more than 0");
  need(c.stickSize > 0 && c.pickSize.x > 0 && c.pickSize.y > 0, "the stick and the pick button need a size");
  return errors;
}

}  // namespace ws
