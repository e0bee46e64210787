/*
 * Reads and checks the content field by field; the pizza's size comes before the places because it
 * sets how far out they may lie.
 */
#include "minigames/pineapple_removal/pineapple_removal_content.h"

#include <fmt/format.h>

#include "minigames/pineapple_removal/pizza_minigame3.h"
#include "platform/base/content_reader.h"

namespace ws {
namespace {

constexpr int32_t kMaxSeconds = 600;
constexpr size_t kMaxPlaces = 30;
constexpr float kMinPizza = 200, kMaxPizza = 560;
// A piece is this wide; it lies on the pizza when its middle is this far inside the rim.
constexpr float kPieceInset = 30;
constexpr float kMaxHandReach = 600;

}  // namespace

PineappleRemovalContent ReadPineappleRemoval(const ContentNode& root) {
  PineappleRemovalContent c;
  c.seconds = root["seconds"].Whole(3, kMaxSeconds);
  c.pizzaSize = root["pizza_size"].Number(kMinPizza, kMaxPizza);
  // A pizza of 420 gives 420 / 2 - 30 = 180.
  const float reach = c.pizzaSize / 2 - kPieceInset;
  // Requires at least as many places as pieces shown in a visit.
  for (const ContentNode& p : root["places"].Items(PizzaMinigame3::kShown, kMaxPlaces)) {
    const Vector2 at = p.Point(reach);
    // Measures the straight distance, making the limit a circle: (150, 150) is about 212 from the
    // middle and fails at a reach of 180, though neither coordinate exceeds it.
    if (at.magnitude() > reach) p.Fail(fmt::format("a place on the pizza, at most {} from its middle{}", reach, p.Got()));
    c.places.push_back(at);
  }
  c.ease = root["ease"].EaseCurve();
  const ContentNode hand = root["hand"];
  c.handFrom = hand["from"].Point(kMaxHandReach);
  c.handTo = hand["to"].Point(kMaxHandReach);
  c.handSeconds = hand["seconds"].Number(0.2f, 5);
  c.handAlpha = hand["alpha"].Number(0, 1);
  return c;
}

}  // namespace ws
