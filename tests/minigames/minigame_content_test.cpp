// The checks on the fishing and fruit-catching content: what would make a scene unplayable, or
// a loop endless, is refused with a line that says what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "minigames/fishing/fishing_builder.h"
#include "minigames/fishing/fishing_content.h"
#include "minigames/fruit_catching/fruit_catching_builder.h"
#include "minigames/fruit_catching/fruit_catching_content.h"
#include "minigames/kit/shipped_minigames.h"
#include "platform/base/content_reader.h"
#include "platform/media/sprite.h"

namespace ws {
namespace {

// One way to spoil content that is otherwise good: `edit` makes the change, `field` is the exact
// name the check must report, and `says` is a piece of its message, so the rest of the wording is
// free to change.
template <class Content>
struct Broken {
  const char* name;
  std::function<void(Content&)> edit;
  const char* field;
  const char* says;  ///< a part of what the field should be
};

using Problems = std::vector<std::pair<std::string, std::string>>;

/// A problem of that field whose expectation says `part`.
bool Says(const Problems& problems, const std::string& field, const std::string& part) {
  // The field must match in full but the expectation just in part. Other problems in the list are
  // passed over, since one edit may upset more than one check.
  for (const auto& [f, expected] : problems)
    if (f == field && expected.find(part) != std::string::npos) return true;
  return false;
}

TEST(FishingContentTest, ThePondAndTheBarMustFitTheFishsJumpsAndTheTargetsRange) {
  // The default content has to pass first; otherwise a problem found below might not come from the
  // case's edit.
  EXPECT_TRUE(CheckFishingContent(FishingContent{}).empty());
  // The marker cases show both ways a sweep can fail: a lower end raised to -1 no longer gets down
  // to the target's lowest place, and swapped ends put the minimum above the maximum.
  const Broken<FishingContent> cases[] = {
      {"a pond too narrow", [](FishingContent& c) { c.pondSize.x = 40; }, "pond", "holds the fish's jumps"},
      {"a pond too low", [](FishingContent& c) { c.pondCenter.y = 0; }, "pond", "holds the fish's jumps"},
      {"a hook that cannot reach the top", [](FishingContent& c) { c.hookMaxY = 18; }, "hook.limits", "reach every place"},
      {"a hook outside its limits", [](FishingContent& c) { c.hookStart = {40, 0}; }, "hook.start", "within the hook's limits"},
      {"a sweep short of the target's lowest", [](FishingContent& c) { c.markerMinY = -1; }, "bar.marker", "target line's range"},
      {"a sweep upside down", [](FishingContent& c) { std::swap(c.markerMinY, c.markerMaxY); }, "bar.marker", "target line's range"},
      {"no time", [](FishingContent& c) { c.startSeconds = 0; }, "seconds", "more than 0"},
      {"a marker that stands", [](FishingContent& c) { c.markerSpeed = 0; }, "bar.marker.speed", "more than 0"},
      {"no winning distance", [](FishingContent& c) { c.minYDistance = -0.1f; }, "bar.win_distance", "more than 0"},
  };
  for (const auto& c : cases) {
    // Fresh content for each case keeps the edits from adding up.
    FishingContent content;
    c.edit(content);
    const auto errors = CheckFishingContent(content);
    // The failure message shows the first problem found, or "none"; the test for an empty list
    // comes before front(), which must not be called on one.
    EXPECT_TRUE(Says(errors, c.field, c.says)) << c.name << ": " << (errors.empty() ? "none" : errors.front().first + ": " + errors.front().second);
  }
}

TEST(FruitCatchingContentTest, TwoDistinctSpawnPointsAndATimeThatIsNotNegativeAreRequired) {
  FruitCatchingContent good;
  // Three points take the indices 0 to 2, so a point that a case appends is reported as
  // spawn_positions[3].
  good.spawnPositions = {{-5, 9}, {0, 9}, {5, 9}};
  good.fruitSprites = {Sprites::Get("apple")};
  good.bombSprite = Sprites::Get("bomb");
  EXPECT_TRUE(CheckFruitCatchingContent(good).empty());
  // Points are counted by distinct place: {2, 9} listed twice gives "got 1 distinct", just as a
  // single point does.
  const Broken<FruitCatchingContent> cases[] = {
      {"one point", [](FruitCatchingContent& c) { c.spawnPositions = {{0, 9}}; }, "spawn_positions", "got 1 distinct"},
      {"one point listed twice", [](FruitCatchingContent& c) { c.spawnPositions = {{2, 9}, {2, 9}}; }, "spawn_positions", "got 1 distinct"},
      {"no points", [](FruitCatchingContent& c) { c.spawnPositions.clear(); }, "spawn_positions", "got 0 distinct"},
      {"a negative time", [](FruitCatchingContent& c) { c.startSeconds = -1; }, "seconds", "not negative"},
      {"limits reversed", [](FruitCatchingContent& c) { std::swap(c.basketMinX, c.basketMaxX); c.basketStart.x = 0; },
       "basket.limits", "not above the upper"},
      {"a point out of reach", [](FruitCatchingContent& c) { c.spawnPositions.push_back({30, 9}); }, "spawn_positions[3]", "within its reach"},
      {"a point below the basket", [](FruitCatchingContent& c) { c.spawnPositions.push_back({0, -9}); }, "spawn_positions[3]", "above the basket"},
      {"no fruit", [](FruitCatchingContent& c) { c.fruitSprites.clear(); }, "fruit", "one kind of fruit"},
  };
  for (const auto& c : cases) {
    // Each case starts from a copy of the good content, which therefore stays unchanged for the
    // next one.
    FruitCatchingContent content = good;
    c.edit(content);
    const auto errors = CheckFruitCatchingContent(content);
    EXPECT_TRUE(Says(errors, c.field, c.says)) << c.name << ": " << (errors.empty() ? "none" : errors.front().first + ": " + errors.front().second);
  }
}

/// The error reading the shipped file of `scene` gives once `edit` has changed it; empty when
/// it still reads.
std::string ErrorOfEdited(const std::string& scene, const std::function<void(nlohmann::json&)>& edit) {
  const MinigameRegistration* minigame = ShippedMinigames().Find(scene);
  // An unknown scene or an unreadable file also returns text, so neither can pass for a file that
  // reads well.
  if (!minigame) return "no such minigame";
  std::string text, error;
  const std::string file = (std::filesystem::path(WS_DATA_DIR) / "minigames" / minigame->contentFile).string();
  if (!ReadContentFile(file, text, error)) return error;
  nlohmann::json doc = nlohmann::json::parse(text);
  edit(doc);
  // The edited document is turned back into text and read by the minigame's registered parser, so
  // the parser's checks are tested together with the content's. The file name is passed along
  // because the messages begin with it.
  ParseContentText(doc.dump(), minigame->contentFile, error, [&](const ContentNode& root) { minigame->parse(root); });
  return error;
}

TEST(MinigameContentFilesTest, TheShippedFilesReadAndWhatCannotBePlayedIsRefusedAtItsField) {
  // The unedited files must read without error, which ties each error below to its edit.
  EXPECT_EQ(ErrorOfEdited(kFishingScene, [](nlohmann::json&) {}), "");
  EXPECT_EQ(ErrorOfEdited(kFruitCatchingScene, [](nlohmann::json&) {}), "");
  struct Case {
    const char* scene;
    std::function<void(nlohmann::json&)> edit;
    const char* says;
  };
  // The first two cases fail at different stages: three equal points are a long enough list but
  // one distinct place, while a single point is already refused for the list's length. In the
  // fourth, the second point is moved to x = 30, so the error names index 1.
  const Case cases[] = {
      {kFruitCatchingScene, [](nlohmann::json& d) { d["spawn_positions"] = {{2, 8}, {2, 8}, {2, 8}}; },
       "fruit_catching.json: spawn_positions: expected at least two distinct points"},
      {kFruitCatchingScene, [](nlohmann::json& d) { d["spawn_positions"] = {{2, 8}}; },
       "fruit_catching.json: spawn_positions: expected a list of at least 2 entries"},
      {kFruitCatchingScene, [](nlohmann::json& d) { d["seconds"] = -1; },
       "fruit_catching.json: seconds: expected a number from 0 to 600 (got -1)"},
      {kFruitCatchingScene, [](nlohmann::json& d) { d["spawn_positions"][1] = {30, 8}; },
       "fruit_catching.json: spawn_positions[1]: expected a point above the basket and within its reach"},
      {kFishingScene, [](nlohmann::json& d) { d["pond"]["size"] = {40, 35}; },
       "fishing.json: pond: expected a pond that holds the fish's jumps"},
      {kFishingScene, [](nlohmann::json& d) { d["bar"]["marker"]["min"] = -1; },
       "fishing.json: bar.marker: expected a sweep over the target line's range"},
      {kFishingScene, [](nlohmann::json& d) { d["hook"]["limits"]["max"] = {23, 15}; },
       "fishing.json: hook.limits: expected limits that reach every place the fish jumps to"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOfEdited(c.scene, c.edit);
    // The expected text may be a part of the error, so details that follow it do not matter, but
    // the file and field at its start must match.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace ws
