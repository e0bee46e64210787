// The designer's content: the shipped files load, and a bad file is refused with one line that
// names the file, the field and what was expected.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "minigames/kit/shipped_minigames.h"
#include "scenes/content.h"
#include "scenes/front_scenes.h"
#include "scenes/station_scene.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Reads the whole file into one string through stream iterators. A file that cannot be opened
// gives an empty string, on which json::parse in the calling tests throws, so a missing file fails
// the test and does not pass as empty content.
std::string ReadShipped(const char* file) {
  std::ifstream in(content::DataFolder() / file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ContentTest, TheShippedContentLoadsWithEverythingTheStationNeeds) {
  std::string error;
  auto c = content::Load(content::DataFolder(), error);
  // The fatal form stops the test here, because everything below reads through `c`.
  ASSERT_TRUE(c) << error;
  const content::Station& st = c->station;
  EXPECT_GE(st.shops.size(), 2u);
  for (const auto& shop : st.shops) {
    // This must be fatal too: the loop below indexes cards 0 to 4, and a shorter list would be
    // read past its end. Prices must rise strictly, so two equal neighbours fail as well.
    ASSERT_EQ(shop.decorations.size(), 5u);
    for (size_t i = 1; i < 5; ++i) EXPECT_GT(shop.decorations[i].price, shop.decorations[i - 1].price);
  }
  EXPECT_EQ(st.trains.size(), 5u);
  EXPECT_GE(st.customers.size(), 6u);
  // One loaded content per registered minigame: registering a minigame without its data being
  // loaded shows up here as a difference in counts.
  EXPECT_EQ(c->minigames.size(), ShippedMinigames().all().size());
}

// Each case makes one edit to a good station, turns it back into text and parses that. The line
// that comes back must start with the file and the exact field, and contain the expectation
// somewhere after them.
TEST(ContentTest, BadStationContentNamesTheFileTheFieldAndWhatWasExpected) {
  using nlohmann::json;
  const json good = json::parse(ReadShipped("station.json"));
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; a spoiler can change
    // only the document it is handed.
    void (*spoil)(json&);
    const char* field;
    const char* expected;
  };
  // The field names the place that breaks the rule, counted from zero. Erasing card 4 of five
  // leaves four, so the fault lies with the list "shops[0].decorations" and not with an entry.
  // Removing every "pat" likewise blames "customers" as a whole, while a price of 10 on card 3
  // blames that card, since it has to exceed card 2.
  const Case cases[] = {
      {"missing field", [](json& j) { j["track"].erase("stop"); }, "track.stop", "expected a value (the field is missing)"},
      {"wrong type", [](json& j) { j["shops"][1]["decorations"][2]["price"] = "cheap"; }, "shops[1].decorations[2].price",
       "expected a whole number"},
      {"falling price", [](json& j) { j["shops"][0]["decorations"][3]["price"] = 10; }, "shops[0].decorations[3].price",
       "above the previous card's"},
      {"four cards", [](json& j) { j["shops"][0]["decorations"].erase(4); }, "shops[0].decorations",
       "exactly 5 entries (got 4)"},
      {"unknown picture", [](json& j) { j["customers"][2]["sprite"] = "nope"; }, "customers[2].sprite",
       "picture of the catalogue"},
      {"twin customers", [](json& j) { j["customers"][3]["id"] = 1; }, "customers[3].id", "an ID no other"},
      {"no patting customer", [](json& j) { for (auto& c : j["customers"]) c.erase("pat"); }, "customers",
       "\"pat\": true"},
      {"shorter train", [](json& j) { j["trains"][3]["duration"] = 10; }, "trains[3].duration", "more than the previous"},
      {"point of one number", [](json& j) { j["plaza"]["wander_points"][1] = json::array({3}); },
       "plaza.wander_points[1]", "a point [x, y]"},
      {"unknown minigame", [](json& j) { j["shops"][1]["scenes"][0] = "Pizza Juggling"; }, "shops[1].scenes[0]",
       "the scene name of a registered minigame"},
      {"hire window upside down", [](json& j) { j["pacing"]["first_hire_by_minutes"] = 2; }, "pacing.first_hire_by_minutes",
       "at least first_hire_after_minutes"},
      {"unlocks a minigame it has", [](json& j) { j["shops"][0]["decorations"][4]["unlocks"] = j["shops"][0]["scenes"][0]; },
       "shops[0].decorations[4].unlocks", "a registered minigame the shop does not have yet"},
      {"no pacing", [](json& j) { j.erase("pacing"); }, "pacing", "expected a value (the field is missing)"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the edits apart; otherwise an earlier fault could be
    // reported in place of the one being tested.
    json bad = good;
    c.spoil(bad);
    std::string error;
    EXPECT_FALSE(content::ParseStation(bad.dump(), "data/station.json", error)) << c.what;
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with check. The ": " after the field makes the match exact: "shops[0].decorations: "
    // does not accept a message about "shops[0].decorations[4]".
    EXPECT_EQ(error.rfind("data/station.json: " + std::string(c.field) + ": ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  }
}

TEST(ContentTest, BrokenJsonAndBadRecipesAreRefusedToo) {
  std::string error;
  // The text breaks off inside an array, so no field can be named and the place is given as
  // "(whole file)".
  EXPECT_FALSE(content::ParseStation("{ \"track\": [1, 2", "data/station.json", error));
  EXPECT_NE(error.find("data/station.json: (whole file): expected valid JSON"), std::string::npos) << error;

  // A string of its own, so that the message left by the parse above cannot satisfy the check on
  // the load below.
  std::string missing;
  testing::TempDir empty;
  EXPECT_FALSE(content::Load(empty.path(), missing));
  EXPECT_NE(missing.find("station.json: (whole file): expected a readable file"), std::string::npos) << missing;
}

// A copy of the shipped data folder that a test may spoil.
class DataCopy {
 public:
  // The copy is recursive because the minigames' files sit in a subfolder. `dir_` is constructed
  // before this body runs, although it is declared last, and a failed copy throws and so fails the
  // test.
  DataCopy() {
    std::filesystem::copy(content::DataFolder(), dir_.path(), std::filesystem::copy_options::recursive);
  }
  const std::filesystem::path& path() const { return dir_.path(); }
  // Replaces the file's whole content. The temporary stream closes at the end of the statement, so
  // the text is written out before a following Load reads it. The folder must already exist, as
  // the stream creates none.
  void Write(const std::filesystem::path& file, const std::string& text) const { std::ofstream(dir_.path() / file) << text; }

 private:
  testing::TempDir dir_;
};

// Every registered minigame is in the build list and loads from its own data file, whose
// faults name that file and the field.
TEST(ContentTest, EachRegisteredMinigameIsInTheBuildListAndItsFileIsReadByItsOwnParser) {
  Engine engine;
  scenes::RegisterGameScenes(engine);
  // With an empty registry the loop below would check nothing and still pass.
  ASSERT_FALSE(ShippedMinigames().all().empty());
  for (const MinigameRegistration& minigame : ShippedMinigames().all()) {
    SCOPED_TRACE(minigame.scene);
    EXPECT_GT(engine.BuildIndexOf(minigame.scene), engine.BuildIndexOf(scenes::kStationScene));
    // A new copy in each round, so that the file spoiled in the previous round is whole again and
    // cannot be the one the error names.
    DataCopy data;
    // An empty object is valid JSON, so the load gets past the syntax and fails on the first field
    // the minigame's own parser requires.
    data.Write(std::filesystem::path("minigames") / minigame.contentFile, "{}");
    std::string error;
    EXPECT_FALSE(content::Load(data.path(), error));
    const std::string file = (data.path() / "minigames" / minigame.contentFile).string();
    EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
    EXPECT_NE(error.find("expected a value (the field is missing)"), std::string::npos) << error;
  }
}

TEST(ContentTest, ABadRecipeNamesTheMinigamesFileAndTheStep) {
  DataCopy data;
  nlohmann::json pizza = nlohmann::json::parse(ReadShipped("minigames/pizza_assembly.json"));
  // Two plain strings in braces become a JSON array, not an object. The sauce has to come first,
  // so with "Mozzarella" in front the fault is at recipe[0], the first step, and not at the step
  // holding "Sugo".
  pizza["bases"][0]["recipe"] = {"Mozzarella", "Sugo"};
  data.Write("minigames/pizza_assembly.json", pizza.dump());
  std::string error;
  EXPECT_FALSE(content::Load(data.path(), error));
  EXPECT_NE(error.find("minigames/pizza_assembly.json: bases[0].recipe[0]: expected the sauce"), std::string::npos) << error;
}

}  // namespace
}  // namespace ws
