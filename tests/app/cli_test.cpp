// The command line: good flags reach the options, bad ones exit with status 2 and say why.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "app/cli.h"
#include "platform/base/data_folder.h"
#include "app/modes.h"
#include "platform/base/log.h"
#include "support/engine_fixture.h"

namespace ws::app {
namespace {

// outcome.mode is a raw pointer to a mode that modes owns, so the two travel together and the mode
// must not be used after its Parsed is gone.
struct Parsed {
  std::unique_ptr<ModeRegistry> modes;  // owns the chosen mode
  ParseOutcome outcome;
  std::string out, err;
};

Parsed Parse(std::vector<std::string> args, std::unique_ptr<Mode> extra = nullptr) {
  // The parser expects the program's name first, as in a real argv. It is inserted before the
  // pointers are taken, because inserting can move the strings.
  args.insert(args.begin(), "whistlestop");
  std::vector<const char*> argv;
  // These pointers lead into args, which must stay unchanged until the parse is done.
  for (auto& a : args) argv.push_back(a.c_str());
  Parsed r;
  r.modes = std::make_unique<ModeRegistry>();
  // Added ahead of the built-in modes, because order decides between modes that both match: with
  // --headless and --bot, the one added first is chosen.
  if (extra) r.modes->Add(std::move(extra));
  RegisterModes(*r.modes);
  std::ostringstream out, err;
  r.outcome = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), *r.modes, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

TEST(CommandLine, BuiltInFlagsReachTheOptions) {
  Parsed r = Parse({"--save-dir", "/tmp/ws-save", "--seed", "42", "--lang", "it", "--headless", "--frames", "90",
                 "--speed", "4", "--scene", "Main 1", "--size", "800x600"});
  // Stops the test on a refused command line, since the options are worth checking only after a
  // good one; the parser's complaint is printed.
  ASSERT_TRUE(r.outcome.run) << r.err;
  const Options& o = r.outcome.options;
  EXPECT_EQ(o.saveDir, "/tmp/ws-save");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.lang, "it");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 90);
  EXPECT_EQ(o.speed, 4.0);
  EXPECT_EQ(o.scene, "Main 1");
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(r.outcome.mode->name(), "headless");
}

TEST(CommandLine, ASimulatedNotchAndARefusedSignInReachTheOptions) {
  Parsed r = Parse({"--safe-area", "60,0,12,24", "--refuse-sign-in"});
  ASSERT_TRUE(r.outcome.run) << r.err;
  const Options::SafeAreaInsets& in = r.outcome.options.safeArea;
  // Compared as one list in the flag's order: left, top, right, bottom. The four values differ, so
  // a swapped pair would show.
  EXPECT_EQ((std::vector<int>{in.left, in.top, in.right, in.bottom}), (std::vector<int>{60, 0, 12, 24}));
  EXPECT_TRUE(r.outcome.options.refuseSignIn);
  EXPECT_FALSE(Parse({}).outcome.options.refuseSignIn);
}

TEST(CommandLine, ModeFollowsTheFlags) {
  EXPECT_EQ(Parse({}).outcome.mode->name(), "window");
  // The renderer is an option of the window mode and does not choose another mode. The result is
  // kept in a variable because two checks read it.
  Parsed software = Parse({"--renderer", "software"});
  EXPECT_EQ(software.outcome.mode->name(), "window");
  EXPECT_EQ(software.outcome.options.renderer, "software");
  EXPECT_EQ(Parse({"--screenshot", "out.png", "--frames", "3"}).outcome.mode->name(), "screenshot");
  EXPECT_EQ(Parse({"--headless", "--seconds", "2.5"}).outcome.mode->name(), "headless");
}

TEST(CommandLine, BadFlagsExitWithStatusTwoAndSayWhy) {
  // says is a fragment that the error must contain, mostly the flag or the reason, so the rest of
  // a message can be reworded without touching the table.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "ten"}, "--frames"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seed", "-3"}, "--seed"},
      {{"--speed", "3"}, "--headless"},  // pacing only means something without a window
      {{"--headless", "--speed", "-2"}, "--speed"},
      {{"--headless", "--screenshot", "a.png"}, "excludes"},
      {{"--screenshot", "shot.jpg"}, ".png"},
      {{"--lang", "../../etc"}, "language code"},
      {{"--lang", "EN"}, "language code"},
      {{"--size", "12x"}, "size"},
      {{"--safe-area", "10,20,30"}, "pixel counts"},
      {{"--safe-area", "10,20,30,x"}, "pixel counts"},
      {{"--safe-area", "10,-20,30,0"}, "pixel counts"},
      {{"--safe-area", "0,0,0,99999"}, "pixel counts"},
      {{"--save-dir"}, "--save-dir"},
      {{"--renderer", "vulkan"}, "--renderer"},
      {{"--headless", "--renderer", "software"}, "excludes"},  // a window's choice
      {{"stray"}, "stray"},
  };
  for (const auto& c : cases) {
    Parsed r = Parse(c.args);
    // Joins the arguments into one text, so that a failure names its case.
    std::string joined;
    for (auto& a : c.args) joined += a + " ";
    EXPECT_FALSE(r.outcome.run) << joined;
    EXPECT_EQ(r.outcome.exitCode, 2) << joined;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << joined << "-> " << r.err;
  }
}

TEST(CommandLine, NumberOptionsRefuseWhatIsNotInTheirRangeAndStateItInWords) {
  // Some values are here for a special reason. "nan" compares false with both bounds, so a test
  // for too small or too large alone would let it through. "0x10" would be 16, inside the range,
  // so it is the notation that is refused. "2.5" must not be cut to 2 frames, and 4294967296 is
  // one past the largest 32-bit seed and would wrap to 0.
  const struct {
    std::vector<std::string> args;
    const char* range;
  } cases[] = {
      {{"--headless", "--seconds", "nan"}, "--seconds: expected a number from 0.01 to 10000000 seconds of game time"},
      {{"--headless", "--seconds", "inf"}, "from 0.01 to 10000000"},
      {{"--headless", "--seconds", "-1"}, "from 0.01 to 10000000"},
      {{"--headless", "--seconds", "1e300"}, "from 0.01 to 10000000"},
      {{"--headless", "--seconds", "0x10"}, "from 0.01 to 10000000"},
      {{"--frames", "99999999999999999999"}, "--frames: expected a whole number from 1 to 100000000 frames"},
      {{"--frames", "2.5"}, "a whole number from 1 to 100000000"},
      {{"--headless", "--speed", "nan"}, "--speed: expected a number from 0 to 100000"},
      {{"--seed", "4294967296"}, "--seed: expected a whole number from 0 to 4294967295"},
      {{"--headless", "--autoplay", "--trains", "1000000"}, "--trains: expected a whole number from 1 to 100000 trains"},
  };
  for (const auto& c : cases) {
    Parsed r = Parse(c.args);
    EXPECT_EQ(r.outcome.exitCode, 2) << c.args.back();
    EXPECT_NE(r.err.find(c.range), std::string::npos) << c.args.back() << " -> " << r.err;
    // Keeps the complaint short: a message that carried the whole help text would fail here.
    EXPECT_LT(r.err.size(), 200u) << r.err;
  }
  Parsed help = Parse({"--help"});
  for (const char* words : {"1 to 100000000", "0.01 to 10000000", "0 to 100000", "0 to 4294967295", "1 to 100000"})
    EXPECT_NE(help.out.find(words), std::string::npos) << words;
  EXPECT_NE(help.out.find("a second copy"), std::string::npos) << "the one-game-per-folder rule is stated";
  // The bounds themselves are allowed: speed 0, 100000000 frames and seed 4294967295 sit exactly
  // on them.
  Parsed ok = Parse({"--headless", "--seconds", "2.5", "--speed", "0", "--frames", "100000000", "--seed", "4294967295"});
  ASSERT_TRUE(ok.outcome.run) << ok.err;
  EXPECT_EQ(ok.outcome.options.seconds, 2.5);
  EXPECT_EQ(ok.outcome.options.seed, 4294967295u);
}

TEST(CommandLine, SaveDirThatIsAFileIsRefused) {
  ws::testing::TempDir dir;
  std::string file = (dir.path() / "save.json").string();
  { std::ofstream(file) << "{}"; }
  // The path exists and holds valid JSON, so the refusal rests on its being a file and not on its
  // content.
  Parsed r = Parse({"--save-dir", file});
  EXPECT_EQ(r.outcome.exitCode, 2);
  EXPECT_NE(r.err.find("not a folder"), std::string::npos) << r.err;
}

TEST(CommandLine, HelpAndVersionExitZero) {
  Parsed help = Parse({"--help"});
  EXPECT_FALSE(help.outcome.run);
  EXPECT_EQ(help.outcome.exitCode, 0);
  for (const char* flag : {"--save-dir", "--seed", "--lang", "--headless", "--frames", "--seconds", "--speed",
                           "--screenshot", "--scene", "--version"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  // The expected folder is asked of the same function the game uses, so the check holds on any
  // machine.
  EXPECT_NE(help.out.find(DataFolder::Default().string()), std::string::npos)
      << "the help says where saves go by default:\n" << help.out;
  Parsed version = Parse({"--version"});
  EXPECT_EQ(version.outcome.exitCode, 0);
  EXPECT_NE(version.out.find(std::string("whistlestop ") + WS_VERSION), std::string::npos) << version.out;
}

// A mode added by a later part of the game, with flags of its own.
class BotMode final : public Mode {
 public:
  bool on = false;
  int trains = 1;
  std::string_view name() const override { return "bot"; }
  // The parser writes straight into on and trains, so the mode must outlive the parse, and a flag
  // not given leaves the member's default in place.
  void AddOptions(CLI::App& cli) override {
    cli.add_flag("--bot", on, "Let a bot play");
    cli.add_option("--trains", trains, "Trains to play")->check(CLI::PositiveNumber);
  }
  bool Selected(const Options&) const override { return on; }
  // The throw becomes exit status 2 with this text in the error output, as the test of a windowed
  // bot below shows.
  void Validate(const Options& o) const override {
    if (on && !o.headless) throw CLI::ValidationError("--bot", "needs --headless");
  }
  int Run(Session&) override { return 0; }
};

TEST(CommandLine, AddedModesBringTheirFlagsAndComeFirst) {
  Parsed bot = Parse({"--headless", "--bot", "--trains", "3"}, std::make_unique<BotMode>());
  ASSERT_TRUE(bot.outcome.run) << bot.err;
  EXPECT_EQ(bot.outcome.mode->name(), "bot");
  // The cast relies on the name checked just above: BotMode is the mode called "bot".
  EXPECT_EQ(static_cast<BotMode*>(bot.outcome.mode)->trains, 3);
  // Being registered first is not enough: without --bot, Selected is false and the choice passes
  // on to headless.
  EXPECT_EQ(Parse({"--headless"}, std::make_unique<BotMode>()).outcome.mode->name(), "headless");
  Parsed windowed = Parse({"--bot"}, std::make_unique<BotMode>());
  EXPECT_EQ(windowed.outcome.exitCode, 2);
  EXPECT_NE(windowed.err.find("needs --headless"), std::string::npos) << windowed.err;
  EXPECT_EQ(Parse({"--trains", "2"}).outcome.exitCode, 2);  // no such flag without the mode
}

TEST(CommandLine, LanguageCodes) {
  // Two or three small letters, then at most one further part after "-" or "_", as in "pt-BR" and
  // "zh_Hans". A part of one letter, as in "en-B", or a second part, as in "en-BR-x", is refused.
  for (const char* ok : {"en", "it", "pt-BR", "zh_Hans", "ast"}) EXPECT_TRUE(IsLanguageCode(ok)) << ok;
  for (const char* bad : {"", "e", "english", "en/", "../en", "en-", "en-B", "EN", "e1", "en-BR-x"})
    EXPECT_FALSE(IsLanguageCode(bad)) << bad;
}

TEST(CommandLine, TheProgramExitsTwoOnABadCommandLineAndZeroAfterARun) {
  const char* argv[] = {"whistlestop", "--headless", "--frames", "1", "--scene", "Nowhere"};
  std::ostringstream out, err;
  ws::Log::SetEcho(false);
  // The first argument is the count of argv entries and must be kept in step with the array.
  EXPECT_EQ(Main(6, argv, out, err), 2);
  EXPECT_NE(err.str().find("Nowhere"), std::string::npos);
  // The complaint about an unknown scene also lists known ones, with their names in quotes.
  EXPECT_NE(err.str().find("\"Demo\""), std::string::npos) << err.str();
  const char* bogus[] = {"whistlestop", "--bogus"};
  EXPECT_EQ(Main(2, bogus, out, err), 2);
  ws::testing::TempDir saves;  // never the player's folder, which a running game may hold
  // A named string, because the argument array keeps its c_str() and needs it alive until Main
  // returns.
  const std::string dir = saves.path().string();
  const char* run[] = {"whistlestop", "--headless", "--frames", "3", "--speed", "0", "--save-dir", dir.c_str()};
  // The streams are shared by the three calls, so a failure here prints the two earlier complaints
  // as well.
  EXPECT_EQ(Main(8, run, out, err), 0) << err.str();
}

}  // namespace
}  // namespace ws::app
