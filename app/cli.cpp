/*
 * Turns argv into Options plus the mode that will run them. The options write into its fields by
 * reference, and checks on the raw text refuse bad input during parsing with a message of their
 * own. The modes add their flags before parsing, validate the result afterwards, and the registry
 * then selects one of them. Size and safe area go through local strings, because one text there
 * fills several fields.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "app/modes.h"
#include "platform/base/data_folder.h"

namespace ws::app {

bool IsLanguageCode(const std::string& code) {
  // "xx", "xxx", optionally "-YY" / "_YY" / "-Hans": the code names a table in data/, so
  // nothing that could climb out of that folder gets through.
  auto letters = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      if (!std::isalpha(static_cast<unsigned char>(code[i]))) return false;
    return true;
  };
  size_t sep = code.find_first_of("-_");
  // Only the first separator counts: a second one lands in the tail, where letters() refuses it.
  // "zh-Hans" has a head of 2 and a tail of 4; "../" has a head of 3 but fails on the dots.
  size_t head = sep == std::string::npos ? code.size() : sep;
  if (head < 2 || head > 3 || !letters(0, head)) return false;
  // letters() takes capitals as well, so this second pass is what refuses "EN"; the tail may have
  // either case.
  for (size_t i = 0; i < head; ++i)
    if (!std::islower(static_cast<unsigned char>(code[i]))) return false;
  if (sep == std::string::npos) return true;
  size_t tail = code.size() - sep - 1;
  return tail >= 2 && tail <= 4 && letters(sep + 1, code.size());
}

bool ParseSafeArea(const std::string& text, Options::SafeAreaInsets& out) {
  int values[4] = {};
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    size_t end = text.find(',', at);
    // The comma must be missing after the fourth part and only there: "1,2,3" fails on its third
    // part, "1,2,3,4,5" on its fourth.
    if ((end == std::string::npos) != (i == 3)) return false;
    const std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // Four digits at most keep std::stoi within int, so it cannot throw; the limit of 4096 is
    // tested on the number afterwards.
    if (part.empty() || part.size() > 4) return false;
    for (char c : part)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    values[i] = std::stoi(part);
    if (values[i] > 4096) return false;
    // After the last part `end` is npos and this wraps to 0, but the loop ends before `at` is read
    // again.
    at = end + 1;
  }
  // `out` is written only here, so a refused text leaves it as it was.
  out = {values[0], values[1], values[2], values[3]};
  return true;
}

std::string CheckNumber(const std::string& text, double min, double max, bool whole, const std::string& unit) {
  auto words = [](double v) {
    std::string w = fmt::format("{}", v);
    return w.find('e') == std::string::npos ? w : fmt::format("{:.0f}", v);
  };
  const std::string range = fmt::format("{} from {} to {}{}", whole ? "a whole number" : "a number", words(min), words(max),
                                        unit.empty() ? "" : " " + unit);
  const std::string shown = text.size() > 24 ? text.substr(0, 21) + "..." : text;
  bool ok = !text.empty() && text.size() <= 32;
  double v = 0;
  if (ok && whole) {
    // Digits alone pass, so a sign, a point or "1e3" is refused where a whole number is wanted.
    ok = text.find_first_not_of("0123456789") == std::string::npos;
    if (ok) v = std::strtod(text.c_str(), nullptr);
  } else if (ok) {
    char* end = nullptr;
    errno = 0;
    // The text must be consumed to its end, so "5s" fails; an overflow such as "1e999" comes back
    // infinite and is refused by isfinite.
    v = std::strtod(text.c_str(), &end);
    // strtod also reads "nan", "inf" and hexadecimal; none of them is a number of seconds.
    ok = end && *end == '\0' && std::isfinite(v) && text.find_first_of("xXnN") == std::string::npos;
  }
  if (ok && v >= min && v <= max) return {};
  return "expected " + range + " (got '" + shown + "')";
}

namespace {

// CLI11 takes an empty string as a pass and anything else as the error text, which is what
// CheckNumber returns. The captures are copies because the validator outlives this call.
CLI::Validator Number(double min, double max, bool whole, std::string unit = {}) {
  return CLI::Validator([=](std::string& s) { return CheckNumber(s, min, max, whole, unit); }, "", "");
}

bool ParseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != x && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  // Five digits a side keep std::stoi within int. A second 'x' has already failed the digit test.
  if (x > 5 || text.size() - x - 1 > 5) return false;
  w = std::stoi(text.substr(0, x));
  h = std::stoi(text.substr(x + 1));
  // w and h are already set when the range test fails, so a caller must not rely on them after
  // false.
  return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

bool EndsWithPng(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

}  // namespace

ParseOutcome ParseCommandLine(int argc, const char* const* argv, ModeRegistry& modes, std::ostream& out,
                              std::ostream& err) {
  ParseOutcome outcome;
  Options& o = outcome.options;
  CLI::App cli{"Whistlestop: run a small train station.", "whistlestop"};
  cli.set_version_flag("--version", std::string("whistlestop ") + WS_VERSION);

  cli.add_option("--save-dir", o.saveDir,
                 "Folder for saves and settings (created if missing); without it the game keeps them in " +
                     DataFolder::Default().string() + " ($XDG_DATA_HOME/whistlestop), and a --screenshot run in a "
                     "temporary folder of its own. One game at a time plays on a folder: a second copy started on it "
                     "says so and exits")
      ->type_name("DIR")
      ->check([](const std::string& dir) -> std::string {
        // The overloads with an error code do not throw on a path that cannot be examined. A
        // folder that does not exist passes.
        std::error_code ec;
        if (dir.empty()) return "the save folder must not be empty";
        if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
          return "'" + dir + "' exists and is not a folder";
        return {};
      });
  cli.add_option("--seed", o.seed, "Seed for every random draw (a repeatable run), 0 to 4294967295")
      ->type_name("N")
      ->check(Number(0, 4294967295.0, true));
  cli.add_option("--lang", o.lang, "Language of the texts, such as en or it")
      ->type_name("xx")
      ->check([](const std::string& code) -> std::string {
        return IsLanguageCode(code) ? std::string() : "'" + code + "' is not a language code such as en, it or pt-BR";
      });
  // Kept because other options refer to it: --speed requires it, while --screenshot and --renderer
  // exclude it.
  CLI::Option* headless = cli.add_flag("--headless", o.headless, "Run without a window (no video at all)");
  cli.add_option("--frames", o.frames, "Stop after N frames, 1 to 100000000")
      ->type_name("N")
      ->check(Number(1, 1e8, true, "frames"));
  cli.add_option("--seconds", o.seconds, "Stop after S seconds of game time, 0.01 to 10000000 (about 115 days)")
      ->type_name("S")
      ->check(Number(0.01, 1e7, false, "seconds of game time"));
  cli.add_option("--speed", o.speed,
                 "Headless: game seconds per real second (the wall clock follows), 0 to 100000; 0 runs as fast as it can")
      ->type_name("X")
      ->check(Number(0, 1e5, false, "game seconds per real second"))
      ->needs(headless);
  CLI::Option* shot = cli.add_option("--screenshot", o.screenshot,
                                     "Render offscreen and write this PNG after the run (default " +
                                         std::to_string(kDefaultScreenshotFrames) + " frames)")
                          ->type_name("FILE.png")
                          ->check([](const std::string& p) -> std::string {
                            return EndsWithPng(p) ? std::string() : "'" + p + "' does not end in .png";
                          });
  shot->excludes(headless);
  cli.add_option("--scene", o.scene, "Start in this scene instead of the first one")->type_name("NAME");
  // The parser holds a reference to this string, so it must live until parse() returns. Without
  // the flag it stays empty and the default size holds.
  std::string size;
  cli.add_option("--size", size, "Window or screenshot size in pixels (default 1280x720)")
      ->type_name("WxH")
      ->check([](const std::string& s) -> std::string {
        int w = 0, h = 0;
        return ParseSize(s, w, h) ? std::string() : "'" + s + "' is not a size such as 1280x720";
      });
  cli.add_flag("--overlay", o.debugOverlay, "Show the debug overlay from the start (F3 toggles it)");
  std::string safeArea;
  cli.add_option("--safe-area", safeArea,
                 "Simulate a notched screen: pixels hidden along the left, top, right and bottom edges")
      ->type_name("L,T,R,B")
      ->check([](const std::string& s) -> std::string {
        Options::SafeAreaInsets insets;
        return ParseSafeArea(s, insets) ? std::string() : "'" + s + "' is not four pixel counts such as 60,0,0,0";
      });
  cli.add_flag("--refuse-sign-in", o.refuseSignIn, "The games service refuses the sign-in: play signed out");
  cli.add_option("--renderer", o.renderer,
                 "Window: draw with the software or the accelerated renderer (default: accelerated on a GPU, "
                 "software without one)")
      ->type_name("software|accelerated")
      ->check(CLI::IsMember({"software", "accelerated"}))
      ->excludes(headless)
      ->excludes(shot);

  for (auto& m : modes.modes()) m->AddOptions(cli);

  try {
    cli.parse(argc, argv);
    // The result can be ignored: the option's check has already accepted the same text with the
    // same function.
    if (!size.empty()) ParseSize(size, o.width, o.height);
    if (!safeArea.empty()) ParseSafeArea(safeArea, o.safeArea);
    // Inside the try, so that a ParseError thrown by a mode is reported like a bad flag, and after
    // the size and safe area are filled in, so that modes see them.
    for (auto& m : modes.modes()) m->Validate(o);
  } catch (const CLI::ParseError& e) {
    // Help and version arrive here as well, since CLI11 raises them as exceptions: exit() prints
    // them to `out` and returns 0. Its various failure codes all become 2.
    outcome.exitCode = cli.exit(e, out, err);
    if (outcome.exitCode != 0) outcome.exitCode = 2;
    return outcome;
  }
  // Flags that parse may still suit no mode; `run` then stays false and the exit code is 2.
  outcome.mode = modes.Select(o);
  if (!outcome.mode) {
    err << "whistlestop: no run mode accepts these flags\n";
    outcome.exitCode = 2;
    return outcome;
  }
  outcome.run = true;
  return outcome;
}

}  // namespace ws::app
