// Where the player's files live: the folder given on the command line (--save-dir), else the
// XDG data folder ($XDG_DATA_HOME/whistlestop, or ~/.local/share/whistlestop).
#pragma once

#include <filesystem>

#include "platform/objects/engine.h"

namespace ws {

class DataFolder : public Subsystem {
 public:
  explicit DataFolder(Engine&) {}

  /// The explicit folder when one was set, else the XDG default. Not created until written to.
  std::filesystem::path path() const { return explicit_.empty() ? Default() : explicit_; }
  /// An empty path goes back to the default.
  void Set(std::filesystem::path folder) { explicit_ = std::move(folder); }

  /// The current engine's folder; the default when no engine runs.
  static std::filesystem::path Current();
  /// $XDG_DATA_HOME/whistlestop when that is an absolute path, else ~/.local/share/whistlestop;
  /// a relative "whistlestop-data" folder when there is no home either.
  static std::filesystem::path Default();

 private:
  std::filesystem::path explicit_;
};

}  // namespace ws
