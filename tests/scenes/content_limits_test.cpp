// Content beyond what the loader takes: numbers the library cannot hold, values nested without
// end, lists far longer than a station has. Each is refused with one short line naming the
// file, and the field and its limit where there is one.
#include <sys/stat.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/content.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

using nlohmann::json;

std::string Shipped() {
  std::ifstream in(content::DataFolder() / "station.json");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The shipped file with the value of "train_speed" replaced by `value`, written as text.
std::string WithTrainSpeed(const std::string& value) {
  std::string text = Shipped();
  const std::string key = "\"train_speed\": ";
  size_t at = text.find(key);
  EXPECT_NE(at, std::string::npos);
  size_t from = at + key.size(), to = text.find_first_of(",\n}", from);
  return text.substr(0, from) + value + text.substr(to);
}

TEST(ContentLimitsTest, OutsizedContentIsRefusedInOneShortLine) {
  auto withScenery = [](int n) {
    json j = json::parse(Shipped());
    json entry = j["scenery"][0];
    j["scenery"] = json::array();
    for (int i = 0; i < n; ++i) j["scenery"].push_back(entry);
    return j.dump();
  };
  json longName = json::parse(Shipped());
  longName["shops"][0]["name"] = std::string(100000, 'x');
  json farAway = json::parse(Shipped());
  farAway["camera"]["box_size"] = {1e9, 1e9};

  const struct Case {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"a number beyond a double", WithTrainSpeed("1e999"), "(whole file): expected valid JSON"},
      {"a value nested 400,000 deep", WithTrainSpeed(std::string(400000, '[') + std::string(400000, ']')),
       "nested deeper than 64"},
      {"a text where a number goes", WithTrainSpeed('"' + std::string(200000, 'z') + '"'), "track.train_speed"},
      {"2,000 scenery entries", withScenery(2000), "scenery: expected a list of at most 500 entries (got 2000)"},
      {"a file over a megabyte", Shipped() + std::string(1100000, ' '), "(whole file): expected at most 1048576 bytes"},
      {"a name of 100,000 bytes", longName.dump(), "shops[0].name: expected a text of at most 64 bytes"},
      {"a camera box a billion wide", farAway.dump(), "camera.box_size"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(content::ParseStation(c.text, "data/station.json", error)) << c.what;
    EXPECT_EQ(error.rfind("data/station.json: ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    EXPECT_LT(error.size(), 300u) << c.what;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
  }
}

TEST(ContentLimitsTest, AFifoInPlaceOfAContentFileIsRefusedAtOnce) {
  testing::TempDir dir;
  ASSERT_EQ(::mkfifo((dir.path() / "station.json").c_str(), 0644), 0);
  std::string error;
  EXPECT_FALSE(content::Load(dir.path(), error));
  EXPECT_NE(error.find("station.json: (whole file): expected a readable file (is not a regular file)"), std::string::npos)
      << error;
}

}  // namespace
}  // namespace ws
