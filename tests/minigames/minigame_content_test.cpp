// The checks on the fishing and fruit-catching content: what would make a scene unplayable, or
// a loop endless, is refused with a line that says what is wrong.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "minigames/fishing/fishing_content.h"
#include "minigames/fruit_catching/fruit_catching_content.h"

namespace ws {
namespace {

template <class Content>
struct Broken {
  const char* name;
  std::function<void(Content&)> edit;
  const char* says;  ///< a part of the one error expected
};

bool Says(const std::vector<std::string>& errors, const std::string& part) {
  for (const auto& e : errors)
    if (e.find(part) != std::string::npos) return true;
  return false;
}

TEST(FishingContentTest, ThePondAndTheBarMustFitTheFishsJumpsAndTheTargetsRange) {
  EXPECT_TRUE(CheckFishingContent(FishingContent{}).empty());
  const Broken<FishingContent> cases[] = {
      {"a pond too narrow", [](FishingContent& c) { c.pondSize.x = 40; }, "does not hold the fish's jumps"},
      {"a pond too low", [](FishingContent& c) { c.pondCenter.y = 0; }, "does not hold the fish's jumps"},
      {"a hook that cannot reach the top", [](FishingContent& c) { c.hookMaxY = 18; }, "out of reach"},
      {"a hook outside its limits", [](FishingContent& c) { c.hookStart = {40, 0}; }, "starts outside"},
      {"a sweep short of the target's lowest", [](FishingContent& c) { c.markerMinY = -1; }, "does not cover"},
      {"a sweep upside down", [](FishingContent& c) { std::swap(c.markerMinY, c.markerMaxY); }, "does not cover"},
      {"no time", [](FishingContent& c) { c.startSeconds = 0; }, "startSeconds"},
      {"a marker that stands", [](FishingContent& c) { c.markerSpeed = 0; }, "markerSpeed"},
      {"no winning distance", [](FishingContent& c) { c.minYDistance = -0.1f; }, "minYDistance"},
  };
  for (const auto& c : cases) {
    FishingContent content;
    c.edit(content);
    const auto errors = CheckFishingContent(content);
    EXPECT_FALSE(errors.empty()) << c.name;
    EXPECT_TRUE(Says(errors, c.says)) << c.name << ": " << (errors.empty() ? "" : errors.front());
  }
}

TEST(FruitCatchingContentTest, TwoDistinctSpawnPointsAndATimeThatIsNotNegativeAreRequired) {
  FruitCatchingContent good;
  good.spawnPositions = {{-6, 9}, {0, 9}, {6, 9}};
  good.fruitSprites = {"apple"};
  good.bombSprite = "bomb";
  EXPECT_TRUE(CheckFruitCatchingContent(good).empty());
  const Broken<FruitCatchingContent> cases[] = {
      {"one point", [](FruitCatchingContent& c) { c.spawnPositions = {{0, 9}}; }, "1 distinct point"},
      {"one point listed twice", [](FruitCatchingContent& c) { c.spawnPositions = {{2, 9}, {2, 9}}; }, "1 distinct point"},
      {"no points", [](FruitCatchingContent& c) { c.spawnPositions.clear(); }, "0 distinct point"},
      {"a negative time", [](FruitCatchingContent& c) { c.startSeconds = -1; }, "must not be negative"},
      {"limits reversed", [](FruitCatchingContent& c) { std::swap(c.basketMinX, c.basketMaxX); c.basketStart.x = 0; },
       "reversed"},
      {"a point out of reach", [](FruitCatchingContent& c) { c.spawnPositions.push_back({30, 9}); }, "out of the basket's reach"},
      {"a point below the basket", [](FruitCatchingContent& c) { c.spawnPositions.push_back({0, -9}); }, "not above"},
      {"no fruit", [](FruitCatchingContent& c) { c.fruitSprites.clear(); }, "no kind of fruit"},
  };
  for (const auto& c : cases) {
    FruitCatchingContent content = good;
    c.edit(content);
    const auto errors = CheckFruitCatchingContent(content);
    EXPECT_FALSE(errors.empty()) << c.name;
    EXPECT_TRUE(Says(errors, c.says)) << c.name << ": " << (errors.empty() ? "" : errors.front());
  }
}

}  // namespace
}  // namespace ws
