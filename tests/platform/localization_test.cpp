// Localized texts: the current language, the English fallback, resolution when asked.
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/localization.h"
#include "support/engine_fixture.h"

namespace ws::testing {
namespace {

using LocalizationTest = EngineTest;

TEST_F(LocalizationTest, TheShippedTablesResolveInTheCurrentLanguageWithEnglishBehind) {
  Localization& texts = engine->Get<Localization>();
  // The region and encoding are dropped, leaving "it" as the name of the language.
  texts.SetLanguage("it_IT.UTF-8");
  EXPECT_EQ(texts.language(), "it");
  EXPECT_EQ(texts.Get("ads.close"), "Chiudi");
  // A key found in no table comes back as its own text, so a missing entry shows up on screen and
  // does not leave a blank.
  EXPECT_EQ(texts.Get("no.such.key"), "no.such.key");
  EXPECT_EQ(log.Count("no.such.key"), 1u);
  texts.Get("no.such.key");
  EXPECT_EQ(log.Count("no.such.key"), 1u);  // reported once

  texts.SetLanguage("xx");  // no table: everything in English
  EXPECT_EQ(texts.Get("ads.close"), "Close");
}

TEST_F(LocalizationTest, ATextTheLanguageLacksIsShownInEnglish) {
  // The stream is a temporary, so the file is closed at the end of this statement and is complete
  // before the tables are read.
  std::ofstream(dataDir.path() / "en.json") << R"({"texts": {"hello": "Hello", "bye": "Goodbye"}})";
  std::ofstream(dataDir.path() / "it.json") << R"({"texts": {"hello": "Ciao"}})";
  Localization& texts = engine->Get<Localization>();
  texts.SetTablesFolder(dataDir.path());
  texts.SetLanguage("it");
  EXPECT_EQ(texts.Get("hello"), "Ciao");
  EXPECT_EQ(texts.Get("bye"), "Goodbye");
  // Has also counts the English fallback: "bye" is missing from the Italian table but present in
  // the English one, while "later" is in neither.
  EXPECT_TRUE(texts.Has("bye"));
  EXPECT_FALSE(texts.Has("later"));
}

TEST_F(LocalizationTest, PlaceholdersAreFilledByPositionAndKeyArgumentsInTheSameLanguage) {
  struct Case {
    const char* pattern;
    std::vector<std::string> args;
    const char* out;
  };
  // An index without an argument, like {2} with one argument given, stays in the text, and so do
  // malformed braces. {10} is read as the number ten and takes the eleventh argument, not the
  // second followed by a 0.
  for (const Case& c : {Case{"+{0} per customer", {"5"}, "+5 per customer"}, Case{"{1} : {0}", {"a", "b"}, "b : a"},
                        Case{"{0}{0}", {"x"}, "xx"}, Case{"{2} left", {"a"}, "{2} left"}, Case{"{x} {", {"a"}, "{x} {"},
                        Case{"{0", {"a"}, "{0"}, Case{"{}", {"a"}, "{}"}, Case{"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"}})
    EXPECT_EQ(Localization::FillPlaceholders(c.pattern, c.args), c.out) << c.pattern;

  Localization& texts = engine->Get<Localization>();
  texts.SetLanguage("it");
  // The key argument is itself looked up in the current language and gives "Candela", which is
  // then put into the pattern. A plain string such as "7" goes in unchanged.
  EXPECT_EQ(texts.Format("menu.title", {TextArg::Key("decoration.candle")}), "Candela: decorazioni");
  EXPECT_EQ(texts.Format("menu.revenue", {"7"}), "+7 a cliente");
}

TEST_F(LocalizationTest, TheLanguageChangedEventIsRaisedOnlyForAnotherLanguage) {
  Localization& texts = engine->Get<Localization>();
  // The language is fixed before subscribing, so the one the engine started with cannot affect the
  // count.
  texts.SetLanguage("en");
  int raised = 0;
  Event<>::Subscription heard(texts.onLanguageChanged, [&] { ++raised; });
  // Languages are compared after normalizing: "en_GB.UTF-8" is still "en", so no event is raised.
  texts.SetLanguage("en_GB.UTF-8");
  EXPECT_EQ(raised, 0);
  texts.SetLanguage("it");
  EXPECT_EQ(raised, 1);
  texts.SetLanguage("it_IT");
  EXPECT_EQ(raised, 1);
}

TEST_F(LocalizationTest, ATextIsResolvedWhenItIsRead) {
  LocalizedString line{"ads.skip"};
  engine->Get<Localization>().SetLanguage("en");
  // This is a finished string and keeps its English text, whereas the LocalizedString is looked up
  // again at each call.
  std::string before = line.GetLocalizedString();
  engine->Get<Localization>().SetLanguage("it");
  EXPECT_EQ(before, "Skip");
  EXPECT_EQ(line.GetLocalizedString(), "Salta");
}

TEST_F(LocalizationTest, LanguageNamesNeverLeaveTheTablesFolder) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The part before the first separator is kept in lower case, so "DE_de.UTF-8" gives "de". A name
  // with other characters is rejected whole: "it/../x" becomes "en" and is not cut down to "it".
  for (Case c : {Case{"it", "it"}, Case{"pt-BR", "pt"}, Case{"DE_de.UTF-8", "de"}, Case{"C", "en"},
                 Case{"POSIX", "en"}, Case{"", "en"}, Case{"../../etc/passwd", "en"}, Case{"it/../x", "en"},
                 Case{"e1", "en"}})
    EXPECT_EQ(Localization::NormalizeLanguage(c.in), c.out) << c.in;
}

TEST_F(LocalizationTest, TheEnvironmentChoosesTheLanguage) {
  // A null field means that the variable is not set at all.
  struct Env {
    const char* language;
    const char* lcAll;
    const char* lang;
    const char* expected;
  };
  auto set = [](const char* var, const char* v) {
    if (v) ::setenv(var, v, 1); else ::unsetenv(var);
  };
  // The values are copied, as the pointer from getenv may not outlast a later setenv, and the
  // optional tells an unset variable from an empty one.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    saved.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
  }
  // Each row removes the strongest variable of the row before: LANGUAGE wins over LC_ALL, which
  // wins over LANG, and with none set the answer is "en". From the list "it:en" the first entry is
  // taken.
  for (Env e : {Env{"it:en", "de_DE.UTF-8", "fr_FR.UTF-8", "it"}, Env{nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", "de"},
                Env{nullptr, nullptr, "fr_FR.UTF-8", "fr"}, Env{nullptr, nullptr, nullptr, "en"}}) {
    set("LANGUAGE", e.language);
    set("LC_ALL", e.lcAll);
    set("LC_MESSAGES", nullptr);
    set("LANG", e.lang);
    EXPECT_EQ(Localization::LanguageFromEnvironment(), e.expected);
  }
  // The environment belongs to the whole process, so it is put back for the tests that follow.
  for (auto& [var, v] : saved) set(var, v ? v->c_str() : nullptr);
}

TEST_F(LocalizationTest, ABrokenTableFallsBackToEnglishAndSaysSo) {
  std::ofstream(dataDir.path() / "en.json") << R"({"texts": {"hello": "Hello", "n": 3}})";
  std::ofstream(dataDir.path() / "it.json") << "{ not json";
  Localization& texts = engine->Get<Localization>();
  texts.SetTablesFolder(dataDir.path());
  texts.SetLanguage("it");
  EXPECT_EQ(texts.Get("hello"), "Hello");
  // An entry that is not a string counts as missing and returns its key, while the rest of the
  // same table stays usable.
  EXPECT_EQ(texts.Get("n"), "n");  // not a string
  EXPECT_TRUE(log.Contains("not a string table"));
}

}  // namespace
}  // namespace ws::testing
