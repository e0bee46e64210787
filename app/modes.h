// Run modes: what a run does once the command line is read (play in a window, run headless,
// take a screenshot, …). A later mode adds its flags and its loop without touching the
// built-in ones: write a Mode, then add it in RegisterModes (modes.cpp) before them. For
// example a bot that plays headless:
//
//   class AutoplayMode : public Mode {
//     bool on = false; int trains = 1; std::string report;
//     void AddOptions(CLI::App& cli) override {
//       cli.add_flag("--autoplay", on, "…"); cli.add_option("--trains", trains, "…"); …
//     }
//     bool Selected(const Options&) const override { return on; }
//     void Validate(const Options& o) const override {
//       if (on && !o.headless) throw CLI::ValidationError("--autoplay", "needs --headless");
//     }
//     int Run(Session& s) override {
//       s.RunHeadless([&] { /* feed taps, count trains */ return !done; }, /*defaultSpeed=*/0);
//       s.Finish(); /* write the report */ return 0;
//     }
//   };
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace ws::app {

struct Options;
class Session;

class Mode {
 public:
  virtual ~Mode() = default;
  virtual std::string_view name() const = 0;
  /// Adds this mode's own flags, bound to the mode's own fields.
  virtual void AddOptions(CLI::App& /*cli*/) {}
  /// Whether the parsed command line asks for this mode. The first mode that answers yes runs.
  virtual bool Selected(const Options& options) const = 0;
  /// Checks flag combinations after parsing; throw CLI::ValidationError to reject them (exit 2).
  virtual void Validate(const Options& /*options*/) const {}
  /// Runs with the session's engine set up and the start scene loaded; returns the exit status.
  virtual int Run(Session& session) = 0;
  /// A mode that sets up the save folder and the start itself (a replay takes them from its
  /// recording): Run gets the session before either, and nothing of the run is recorded.
  virtual bool OwnsStart() const { return false; }
};

class ModeRegistry {
 public:
  /// Modes are asked in the order they were added.
  void Add(std::unique_ptr<Mode> mode) { modes_.push_back(std::move(mode)); }
  const std::vector<std::unique_ptr<Mode>>& modes() const { return modes_; }
  Mode* Select(const Options& options) const;

 private:
  std::vector<std::unique_ptr<Mode>> modes_;
};

/// Every mode of the game, most specific first; the window (plain play) comes last.
void RegisterModes(ModeRegistry& registry);

// The built-in modes, for tests and for modes that build on them.
std::unique_ptr<Mode> MakeScreenshotMode();
std::unique_ptr<Mode> MakeHeadlessMode();
std::unique_ptr<Mode> MakeWindowMode();

}  // namespace ws::app
