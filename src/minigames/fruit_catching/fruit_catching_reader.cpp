/*
 * Turns the content tree into the typed struct in two passes. The first reads each value under its
 * own range and remembers the nodes that later checks may name; the second runs the checks across
 * values on the finished struct and reports each problem at the node with the same path. Reading
 * must be complete before the second pass, since those checks compare fields from different
 * sections.
 */
#include "minigames/fruit_catching/fruit_catching_reader.h"

#include <string>
#include <vector>

#include "platform/base/content_reader.h"

namespace ws {

namespace {
constexpr float kMaxSeconds = 600;
constexpr float kMaxWorld = 200;    // scene units
constexpr float kMaxCanvas = 1000;  // canvas units
constexpr size_t kMaxSpawnPositions = 16;
constexpr size_t kMaxFruit = 12;
}  // namespace

FruitCatchingContent ReadFruitCatching(const ContentNode& root) {
  DefineContentSprites(root);
  FruitCatchingContent c;
  // The nodes the checks across values may point at, by their paths.
  std::vector<ContentNode> read;
  // Hands the node back after storing it, so it can wrap a read in place.
  auto keep = [&read](ContentNode n) {
    read.push_back(n);
    return n;
  };
  c.startSeconds = keep(root["seconds"]).Number(0, kMaxSeconds);
  const ContentNode camera = root["camera"];
  c.cameraCenter = camera["center"].Point(kMaxWorld);
  c.cameraSize = camera["size"].Number(1, kMaxWorld);

  // The list is kept as well as its items: too few distinct points is reported at
  // "spawn_positions", a point out of reach at "spawn_positions[i]".
  keep(root["spawn_positions"]);
  for (const ContentNode& p : root["spawn_positions"].Items(2, kMaxSpawnPositions))
    c.spawnPositions.push_back(keep(p).Point(kMaxWorld));

  const ContentNode basket = root["basket"];
  c.basketStart = keep(basket["start"]).Point(kMaxWorld);
  // Kept as a whole, because the check compares min with max and names "basket.limits" rather than
  // either value.
  const ContentNode limits = keep(basket["limits"]);
  c.basketMinX = limits["min"].Number(-kMaxWorld, kMaxWorld);
  c.basketMaxX = limits["max"].Number(-kMaxWorld, kMaxWorld);
  c.basketSize = basket["catch_size"].Extent(50);
  c.basketPicture = basket["size"].Number(0.1f, 50);
  c.basketSprite = basket["sprite"].Picture();

  const ContentNode ground = keep(root["ground"]);
  c.groundCenter = ground["center"].Point(kMaxWorld);
  c.groundSize = ground["size"].Extent(kMaxWorld);

  for (const ContentNode& f : root["fruit"].Items(1, kMaxFruit)) c.fruitSprites.push_back(f.Picture());
  c.bombSprite = root["bomb"].Picture();
  const ContentNode falling = root["falling"];
  c.fallingSize = falling["size"].Number(0.1f, 20);
  c.fallingRadius = falling["radius"].Number(0.05f, 20);

  const ContentNode buttons = root["buttons"];
  c.leftButton = buttons["left"].Point(kMaxCanvas);
  c.rightButton = buttons["right"].Point(kMaxCanvas);
  c.buttonSize = buttons["size"].Extent(600);
  c.catchSound = root["catch_sound"].Text();

  // Matching is by exact path, and a problem whose field was never kept is passed over here; a new
  // check across values needs its node kept above.
  for (const auto& [field, expected] : CheckFruitCatchingContent(c))
    for (const ContentNode& n : read)
      if (n.path() == field) n.Fail(expected);
  return c;
}

}  // namespace ws
