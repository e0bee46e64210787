// Every text a player reads: English and Italian hold the same keys, and every label of the
// shipped scenes and every name the content shows says its words through a key both have.
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "minigames/kit/minigame_content.h"
#include "minigames/pizza_assembly/pizza_assembly_content.h"
#include "platform/base/localization.h"
#include "platform/objects/game_object.h"
#include "platform/services/advertising.h"
#include "platform/services/services.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_text.h"
#include "scenes/content.h"
#include "scenes/front_scenes.h"
#include "scenes/station_scene.h"
#include "services/ad_overlay_view.h"
#include "services/interstitial_ad.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

using Table = std::map<std::string, std::string>;

// Reads one language's "texts" into a map. A missing or broken file, or one without that object,
// gives an empty table, and values that are not strings are skipped; the tests then report the
// keys as missing.
Table ReadTable(const std::string& code) {
  std::ifstream in(content::DataFolder() / "lang" / (code + ".json"));
  // The last argument turns exceptions off, so bad JSON gives a discarded value, which is not an
  // object and falls through to the empty table.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  Table table;
  if (doc.is_object() && doc.contains("texts") && doc["texts"].is_object())
    for (auto& [key, value] : doc["texts"].items())
      if (value.is_string()) table[key] = value.get<std::string>();
  return table;
}

// A multiset ignores order but counts repeats: "{0} of {1}" matches "{1} of {0}", as a translation
// may reorder its words, while "{0} {0}" does not match "{0}".
std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{\d+\})");
  std::multiset<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

// Looks at plain ASCII letters only. "12%" has none, "5 s" has one, and the bytes of an accented
// letter do not count.
bool HasLetters(const std::string& text) {
  for (char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}

// Puts each parent's name in front until there is no parent, giving a path such as
// "MainCanvas/SafeArea/CallTrain" for the failure messages.
std::string PathOf(const Transform* t) {
  std::string path = t->gameObject()->name;
  for (const Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
  return path;
}

// Gives each test an engine with the shipped build list, the current content and both language
// tables. The tables are member initialisers, so they are read afresh for each test, before the
// constructor's body runs.
class TextsTest : public testing::EngineTest {
 protected:
  TextsTest() {
    // The current content outlives a single test, so it is loaded only when no earlier test has
    // set it. The check is a non-fatal one because googletest's fatal ones cannot be used in a
    // constructor; hence the separate test of `c` before it is moved from.
    if (!content::HasCurrent()) {
      std::string error;
      auto c = content::Load(content::DataFolder(), error);
      EXPECT_TRUE(c) << error;
      if (c) content::SetCurrent(std::move(*c));
    }
    engine->Get<Screen>().SetSize(1280, 720);
    scenes::RegisterGameScenes(*engine);
  }
  const Table en = ReadTable("en");
  const Table it = ReadTable("it");
};

TEST_F(TextsTest, EnglishAndItalianHoldTheSameKeysWithTheSamePlaceholders) {
  // An empty English table would make the loop below pass without comparing anything.
  ASSERT_FALSE(en.empty());
  for (const auto& [key, english] : en) {
    auto italian = it.find(key);
    if (italian == it.end()) {
      ADD_FAILURE() << "\"" << key << "\" has no Italian";
      // Goes on to the next key, because `italian` is the end iterator here and must not be
      // dereferenced.
      continue;
    }
    EXPECT_FALSE(english.empty()) << key;
    EXPECT_FALSE(italian->second.empty()) << key;
    EXPECT_EQ(Placeholders(english), Placeholders(italian->second)) << key;
  }
  // The loop above starts from the English keys, so a key that only Italian has can be found only
  // from this side.
  for (const auto& [key, italian] : it) EXPECT_TRUE(en.count(key)) << "\"" << key << "\" has no English";
}

// Loads every scene of the build list once in each language and looks at every label, those on
// hidden objects included. A label passes if its key is in both tables and its words are the
// table's own.
TEST_F(TextsTest, EveryLabelOfTheShippedScenesSaysItsWordsThroughAKeyBothLanguagesHave) {
  std::set<std::string> used;
  for (const char* language : {"en", "it"}) {
    engine->Get<Localization>().SetLanguage(language);
    // The table of the language just set, for comparing with what the label really says.
    const Table& shown = std::string(language) == "en" ? en : it;
    for (int i = 0; i < engine->buildListSize(); ++i) {
      const std::string scene(engine->SceneNameAt(i));
      ASSERT_TRUE(engine->LoadScene(scene)) << scene;
      StepFrames(1);
      for (Text* t : engine->FindObjectsOfType<Text>(true)) {
        const std::string key(t->key());
        const std::string where = scene + ": " + PathOf(t->transform());
        // A label may do without a key only if it holds no letters, such as a bare number, since
        // that reads the same in both languages.
        if (key.empty()) {
          EXPECT_FALSE(HasLetters(t->text)) << where << " says \"" << t->text << "\" without a text key";
          continue;
        }
        used.insert(key);
        EXPECT_TRUE(en.count(key)) << where << ": \"" << key << "\" has no English";
        EXPECT_TRUE(it.count(key)) << where << ": \"" << key << "\" has no Italian";
        // A label with arguments has its placeholders filled in, so it would differ from the raw
        // table text. The count check comes first because `at` throws on a missing key, which has
        // already been reported above.
        if (shown.count(key) && t->keyArgs().empty()) {
          EXPECT_EQ(t->text, shown.at(key)) << where << " in " << language;
        }
      }
    }
  }
  // The walk reached the station, its menus and the minigame.
  for (const char* key : {"consent.title", "station.call_train", "menu.revenue", "decoration.basil_pot", "pizza.order",
                          "ingredient.sugo"})
    EXPECT_TRUE(used.count(key)) << key;
}

// Gathers the labels straight from the content, so names that no scene shows at its start are
// covered too. A label used twice is merely checked twice.
TEST_F(TextsTest, EveryNameTheContentShowsIsAKeyBothLanguagesHave) {
  const content::Content& c = content::Current();
  std::vector<std::string> labels;
  for (const content::Shop& s : c.station.shops) {
    labels.push_back(s.label);
    for (const content::DecorationCard& d : s.decorations) labels.push_back(d.label);
  }
  for (const content::TrainRecord& t : c.station.trains) labels.push_back(t.label);
  for (const content::CustomerKind& k : c.station.customers) labels.push_back(k.label);
  for (const content::Placed& p : c.station.scenery)
    if (!p.label.empty()) labels.push_back(p.label);
  const PizzaAssemblyContent& pizza = MinigameContent<PizzaAssemblyContent>();
  labels.push_back(pizza.sauce.label);
  for (const PizzaAssemblyContent::Ingredient& t : pizza.toppings) labels.push_back(t.label);
  for (const PizzaAssemblyContent::Base& b : pizza.bases) labels.push_back(b.label);
  for (const std::string& key : labels) {
    EXPECT_TRUE(en.count(key)) << "\"" << key << "\" has no English";
    EXPECT_TRUE(it.count(key)) << "\"" << key << "\" has no Italian";
  }
}

TEST_F(TextsTest, TheAdvertisementCountdownCountsInTheLanguageOfTheMoment) {
  // Put in place before the station loads, so that the station's advertising starts on this
  // service.
  Services::Current().Use(std::make_unique<LocalAdvertising>());
  engine->Get<Localization>().SetLanguage("en");
  ASSERT_TRUE(engine->LoadScene(scenes::kStationScene));
  StepFrames(1);
  auto* view = engine->FindObjectOfType<AdOverlayView>(true);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(InterstitialAd::Instance, nullptr);
  StepFrames(2);  // the station's advertising starts, then its placements load
  InterstitialAd::Instance->ShowAd();
  StepFrames(1);
  EXPECT_EQ(view->Countdown->text, "Advertisement — 5 s");
  engine->Get<Localization>().SetLanguage("it");
  // No frame is stepped between the change of language and this check, so the text has to follow
  // the switch itself and not wait for the next tick of the countdown.
  EXPECT_EQ(view->Countdown->text, "Pubblicità — 5 s");
  StepSeconds(1.5f);
  // The next number must be written in the new language too, not in the one the advertisement
  // began with.
  EXPECT_EQ(view->Countdown->text, "Pubblicità — 4 s");
}

}  // namespace
}  // namespace ws
