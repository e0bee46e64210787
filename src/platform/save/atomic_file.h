// Files that survive a crash at any moment: a write goes to a temporary file that is flushed
// to the disk and then renamed over the old one, which is kept as "<name>.bak". A damaged file
// is never overwritten: reading sets it aside under a dated name and falls back to the backup.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ws {

class AtomicFile {
 public:
  /// Replaces `path` with `contents`, keeping the previous contents as the backup. Creates the
  /// folder when needed. On failure the old file and its backup are untouched; logs and
  /// returns false.
  static bool Write(const std::filesystem::path& path, std::string_view contents);

  /// The whole file; nullopt when it is missing or cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& path);

  static std::filesystem::path BackupPath(const std::filesystem::path& path);
  static std::filesystem::path TempPath(const std::filesystem::path& path);

  /// Renames a damaged file to "<name>.damaged-YYYYMMDD-HHMMSS" (the clock's local time, with a
  /// counter when that name is taken) and returns the new name; empty when it could not move.
  static std::filesystem::path SetAside(const std::filesystem::path& path);

  /// Whether writes wait for the disk (fsync of the file and its folder); on by default. Off,
  /// a write still survives a crash of the game (temporary file and rename) but not of the
  /// machine: for simulated sessions such as the autoplay bot, which save thousands of times.
  static void SetFlushToDisk(bool flush);
  static bool flushToDisk();

  enum class Source { Main, Backup, Nothing };
  /// Reads `path` and hands its text to `accept`, which parses it and says whether it is
  /// usable. A file that cannot be read or is not accepted is set aside and logged, and the
  /// backup is tried the same way. `what` names the file in the log ("save", "settings").
  static Source Load(const std::filesystem::path& path, std::string_view what,
                     const std::function<bool(std::string_view text)>& accept);
};

}  // namespace ws
