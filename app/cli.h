// The command line: what a run of whistlestop was asked to do.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace ws::app {

class Mode;
class ModeRegistry;

/// Everything the built-in flags set. Modes added later keep their own flags (see modes.h).
struct Options {
  std::string saveDir;              ///< data folder; empty: the platform's default
  std::optional<uint32_t> seed;     ///< seeds every random draw
  std::string lang;                 ///< language code ("en", "it", "pt-BR"); empty: from the environment
  bool headless = false;            ///< no SDL video at all
  std::optional<int> frames;        ///< stop after this many frames
  std::optional<double> seconds;    ///< stop after this many simulated seconds
  std::optional<double> speed;      ///< headless: simulated seconds per real second; 0 = unpaced
  std::string screenshot;           ///< PNG to write after the run (offscreen)
  std::string scene;                ///< start scene; empty: the first of the build list
  int width = 1280;                 ///< window or screenshot size, pixels
  int height = 720;
  bool debugOverlay = false;        ///< F3 overlay on from the start
  /// Pixels a simulated notch hides along the left, top, right and bottom edges.
  struct SafeAreaInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
  } safeArea;
  bool refuseSignIn = false;        ///< the games service refuses the sign-in (play signed out)
  std::string renderer;             ///< window: "software" or "accelerated"; empty: chosen from the machine
};

/// Frames a screenshot run renders when neither --frames nor --seconds bounds it.
inline constexpr int kDefaultScreenshotFrames = 60;

struct ParseOutcome {
  bool run = false;      ///< false: exit now with exitCode (help, version, a bad flag)
  int exitCode = 0;      ///< 0 for help and version, 2 for a bad command line
  Options options;
  Mode* mode = nullptr;  ///< the mode that runs (owned by the registry)
};

/// Parses argv with the flags of `modes` added; help, version and error messages go to
/// `out` / `err`. A bad command line yields exitCode 2.
ParseOutcome ParseCommandLine(int argc, const char* const* argv, ModeRegistry& modes, std::ostream& out,
                              std::ostream& err);

/// Whether `code` looks like a language tag we can safely turn into a table name.
bool IsLanguageCode(const std::string& code);
/// "L,T,R,B": four whole numbers of pixels, 0 to 4096 each.
bool ParseSafeArea(const std::string& text, Options::SafeAreaInsets& out);

/// An empty string when `text` is a finite number from `min` to `max` (a whole one when
/// `whole`), else what was expected, with the range in words: "a whole number from 1 to
/// 100000000 (got 'ten')". `unit` follows the range ("seconds of game time"), when given.
std::string CheckNumber(const std::string& text, double min, double max, bool whole, const std::string& unit = {});

}  // namespace ws::app
