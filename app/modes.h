// Run modes: what a run does once the command line is read (play in a window, run headless,
// take a screenshot, …). A later mode (the autoplay bot) adds its flags and its loop here
// without touching the built-in ones: write a Mode, then add it in RegisterModes (modes.cpp).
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
