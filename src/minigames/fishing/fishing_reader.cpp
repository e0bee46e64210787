/*
 * Turns the JSON tree into a FishingContent in two passes: each field is read with its own limits,
 * then the finished struct goes through CheckFishingContent for the rules that join several
 * fields. Nodes that such a rule can name are kept along the way, so that a failure is raised on
 * the node itself. The content's sprites are defined first, before the pictures are looked up.
 */
#include "minigames/fishing/fishing_reader.h"

#include <string>
#include <vector>

#include "platform/base/content_reader.h"

namespace ws {

namespace {
constexpr int32_t kMaxSeconds = 600;
constexpr float kMaxWorld = 200;      // scene units
constexpr float kMaxCanvas = 1000;    // canvas units
constexpr float kMaxSpeed = 100;
}  // namespace

FishingContent ReadFishing(const ContentNode& root) {
  DefineContentSprites(root);
  FishingContent c;
  // The nodes the checks across values may point at, by their paths.
  std::vector<ContentNode> read;
  // Returns the node it stores, so that a read can be chained onto it. A field named by
  // CheckFishingContent has to pass through here, or the loop at the end finds no node for its
  // problem.
  auto keep = [&read](ContentNode n) {
    read.push_back(n);
    return n;
  };
  c.startSeconds = keep(root["seconds"]).Whole(1, kMaxSeconds);

  const ContentNode camera = root["camera"];
  c.cameraCenter = camera["center"].Point(kMaxWorld);
  c.cameraSize = camera["size"].Number(1, kMaxWorld);

  const ContentNode pond = keep(root["pond"]);
  c.pondCenter = pond["center"].Point(kMaxWorld);
  c.pondSize = pond["size"].Extent(kMaxWorld);
  c.pondSprite = pond["sprite"].Picture();

  const ContentNode hook = keep(root["hook"]);
  c.hookStart = keep(hook["start"]).Point(kMaxWorld);
  c.hookSpeed = keep(hook["speed"]).Number(0.1f, kMaxSpeed);
  // Kept as a whole because the rule on the limits reports "hook.limits", not one of the two
  // corners.
  const ContentNode limits = keep(hook["limits"]);
  const Vector2 low = limits["min"].Point(kMaxWorld), high = limits["max"].Point(kMaxWorld);
  c.hookMinX = low.x;
  c.hookMinY = low.y;
  c.hookMaxX = high.x;
  c.hookMaxY = high.y;
  c.hookRadius = hook["radius"].Number(0.1f, 20);
  c.hookSize = hook["size"].Number(0.1f, 20);
  c.hookSprite = hook["sprite"].Picture();

  const ContentNode fish = root["fish"];
  c.fishStart = fish["start"].Point(kMaxWorld);
  c.fishSize = fish["size"].Number(0.1f, 20);
  c.fishSprite = fish["sprite"].Picture();
  c.lineWidth = root["line_width"].Number(0.01f, 2);

  const ContentNode bar = keep(root["bar"]);
  c.barPosition = bar["position"].Point(kMaxCanvas);
  c.barUnit = bar["unit"].Number(10, 500);
  c.barWidth = bar["width"].Number(0.1f, 5);
  const ContentNode marker = keep(bar["marker"]);
  c.markerMinY = marker["min"].Number(-10, 10);
  c.markerMaxY = marker["max"].Number(-10, 10);
  c.markerSpeed = keep(marker["speed"]).Number(0.01f, 20);
  c.minYDistance = keep(bar["win_distance"]).Number(0.001f, 5);

  const ContentNode rod = root["rod"];
  c.rodPosition = rod["position"].Point(kMaxCanvas);
  c.rodLength = rod["length"].Number(10, kMaxCanvas);
  c.rodAngle = rod["angle"].Number(-180, 180);
  const ContentNode stick = root["stick"];
  c.stickPosition = stick["position"].Point(kMaxCanvas);
  c.stickSize = stick["size"].Number(60, 600);
  const ContentNode pick = root["pick"];
  c.pickPosition = pick["position"].Point(kMaxCanvas);
  c.pickSize = pick["size"].Extent(600);
  const ContentNode sounds = root["sounds"];
  c.backgroundSound = sounds["background"].Text();
  c.hookedSound = sounds["hooked"].Text();

  // Paths are compared as whole strings: a problem on "hook.start" reaches the start node and not
  // its parent "hook", which is kept too.
  for (const auto& [field, expected] : CheckFishingContent(c))
    for (const ContentNode& n : read)
      if (n.path() == field) n.Fail(expected);
  return c;
}

}  // namespace ws
