// The claw machine's and the market's data files: the shipped ones read, and the faults the
// scenes could not stand are refused with the field and what was expected.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "minigames/claw_machine/claw_machine_content.h"
#include "minigames/shopping_list/shopping_list_content.h"
#include "platform/base/content_reader.h"
#include "platform/media/sprite.h"

namespace ws {
namespace {

// Checks the readers of two data files from both sides: the shipped JSON must parse, and a copy of
// it with one thing spoiled must be refused with an error naming the field. Shipped loads the file
// as editable JSON, a Case changes it in place, and Fault turns it back into text, runs the reader
// and returns the message. Because every faulty file starts from the shipped one, the refusal
// tests depend on that data being valid apart from the change made.
nlohmann::json Shipped(const char* file) {
  std::string text, error;
  // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(ReadContentFile(std::filesystem::path(WS_DATA_DIR) / "minigames" / file, text, error)) << error;
  return nlohmann::json::parse(text);
}

// T is deduced from the reader passed in. The parsed result is dropped; an accepted file leaves
// the error empty, which fails the callers' comparison because they expect a non-empty start.
template <class T>
std::string Fault(const nlohmann::json& file, T (*read)(const ContentNode&)) {
  std::string error;
  ParseContent<T>(file.dump(), "file.json", error, read);
  return error;
}

struct Case {
  const char* what;
  std::function<void(nlohmann::json&)> spoil;
  const char* error;  // the start of the line after the file's name
};

TEST(ClawMarketContent, TheShippedFilesRead) {
  std::string error;
  auto claw = ParseContent<ClawMachineContent>(Shipped("claw_machine.json").dump(), "claw_machine.json", error, ReadClawMachine);
  ASSERT_TRUE(claw) << error;
  // Lower bounds instead of exact counts let the data be retuned without touching the test.
  EXPECT_GE(claw->balls.size(), 6u);
  // Indexed by the prize's enum value, so the array must grow if a fourth kind is added.
  bool kinds[3] = {};
  for (const auto& b : claw->balls) kinds[static_cast<int>(b.prize)] = true;
  EXPECT_TRUE(kinds[0] && kinds[1] && kinds[2]) << "coins, gems and tickets to win";
  auto market = ParseContent<ShoppingListContent>(Shipped("shopping_list.json").dump(), "shopping_list.json", error, ReadShoppingList);
  ASSERT_TRUE(market) << error;
  EXPECT_GE(market->positions.size(), 2u);
  EXPECT_GE(market->wanted.size(), 2u);
  EXPECT_GT(market->others.size(), market->positions.size()) << "more goods to search among than spots";
}

TEST(ClawMarketContent, TheMarketRefusesTooFewSpotsOrItemsAndCopiesOfAWantedItem) {
  // Each entry spoils one thing. The "(Clone)" entry shows that a wanted name with that suffix
  // counts as the same name. The indices need at least two wanted items and four search objects in
  // the shipped file, since nlohmann's operator[] pads a shorter array with nulls instead of
  // failing.
  const Case cases[] = {
      {"one spot", [](auto& j) { j["positions"] = {{0, 0}}; }, "positions: expected a list of at least 2 entries"},
      {"one item", [](auto& j) { j["objects_to_find"] = {j["objects_to_find"][0]}; },
       "objects_to_find: expected a list of at least 2 entries"},
      {"a wanted name twice", [](auto& j) { j["objects_to_find"][1]["name"] = j["objects_to_find"][0]["name"]; },
       "objects_to_find[1].name: expected a name no other wanted item has"},
      {"a good named as a wanted item", [](auto& j) { j["search_objects"][2]["name"] = j["objects_to_find"][0]["name"]; },
       "search_objects[2].name: expected a name that is not a wanted item's"},
      {"a good named as a copy of one",
       [](auto& j) { j["search_objects"][2]["name"] = j["objects_to_find"][1]["name"].template get<std::string>() + "(Clone)"; },
       "search_objects[2].name: expected a name that is not a wanted item's"},
      {"a good that looks like one", [](auto& j) { j["search_objects"][3]["sprite"] = j["objects_to_find"][0]["sprite"]; },
       "search_objects[3].sprite: expected a picture that is not a wanted item's"},
      {"an unknown ease", [](auto& j) { j["scale_ease"] = "Wobbly"; }, "scale_ease: expected the name of an ease"},
      {"no countdown", [](auto& j) { j.erase("seconds"); }, "seconds: expected a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read afresh for each case, so one case's damage cannot reach the next.
    nlohmann::json file = Shipped("shopping_list.json");
    c.spoil(file);
    // rfind from position 0 finds a match only at the very start, making this a "begins with"
    // test; text after the expected part is ignored.
    EXPECT_EQ(Fault(file, ReadShoppingList).rfind(std::string("file.json: ") + c.error, 0), 0u) << Fault(file, ReadShoppingList);
  }
}

TEST(ClawMarketContent, TheClawRefusesBallsOutsideTheCaseAndADropThatCouldNotComeBack) {
  // The ball cases cover two edges of the case: x = -3.3 falls in the chute, y = -3 below the
  // floor. The last entry's message stops at "from", so the permitted range can change without
  // breaking the test.
  const Case cases[] = {
      {"a ball in the chute", [](auto& j) { j["balls"][0]["at"] = {-3.3, -2}; },
       "balls[0].at: expected a point inside the case, right of the chute"},
      {"a ball under the floor", [](auto& j) { j["balls"][1]["at"] = {1, -3}; },
       "balls[1].at: expected a point inside the case, right of the chute"},
      {"an unknown prize", [](auto& j) { j["balls"][2]["prize"] = "stars"; },
       "balls[2].prize: expected \"coins\", \"gems\" or \"tickets\""},
      {"no balls", [](auto& j) { j["balls"] = nlohmann::json::array(); }, "balls: expected a list of at least 1 entries"},
      {"a home away from the chute", [](auto& j) { j["claw"]["home"] = {1, 3}; }, "claw.home: expected a point over the prize chute"},
      // The hook closes 1.5 below where it stopped and rises by |y_velocity|: less would leave it
      // hanging below its home.
      {"a shallow rise", [](auto& j) { j["claw"]["y_velocity"] = -4.5; }, "claw.y_velocity: expected a number from"},
  };
  for (const Case& c : cases) {
    // Adds the case's description to a failure, which would otherwise point at the same line for
    // every entry.
    SCOPED_TRACE(c.what);
    nlohmann::json file = Shipped("claw_machine.json");
    c.spoil(file);
    EXPECT_EQ(Fault(file, ReadClawMachine).rfind(std::string("file.json: ") + c.error, 0), 0u) << Fault(file, ReadClawMachine);
  }
}

}  // namespace
}  // namespace ws
