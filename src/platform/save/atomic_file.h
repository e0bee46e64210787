// Files that survive a crash at any moment: a write goes to a temporary file that is renamed
// over the old one, which is kept as "<name>.bak" (staged as "<name>.bak.tmp" until then). A damaged file is never overwritten: reading
// sets it aside under a dated name and falls back to the backup. Only regular files are opened,
// so a FIFO or a device under a save's name never blocks the game.
//
// Durability: a write is safe against a crash of the game once it returns. Against a crash of
// the machine it is safe once the file and its folder are flushed to the disk (fsync): at once
// for Durability::Now; for Durability::Background on a writer thread, in the order of the
// writes, within moments (Flush() waits for it, and the program's exit does too).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

class AtomicFile {
 public:
  enum class Durability { Now, Background };

  /// Replaces `path` with `contents`, keeping the previous contents as the backup. Creates the
  /// folder when needed. On failure the old file and its backup are untouched; logs and
  /// returns false.
  static bool Write(const std::filesystem::path& path, std::string_view contents, Durability durability = Durability::Now);
  /// The same without the log line: 0, or the errno of the step that failed, with `message`
  /// naming that step and its cause.
  static int TryWrite(const std::filesystem::path& path, std::string_view contents, Durability durability,
                      std::string& message);

  /// The whole file; nullopt when it is missing or cannot be read. `why`, when given, says what
  /// stood in the way ("Permission denied", "is not a regular file"); it stays empty when the
  /// file is simply missing.
  static std::optional<std::string> Read(const std::filesystem::path& path, std::string* why = nullptr);

  static std::filesystem::path BackupPath(const std::filesystem::path& path);
  static std::filesystem::path TempPath(const std::filesystem::path& path);

  /// Renames a damaged file to "<name>.damaged-YYYYMMDD-HHMMSS" (the clock's local time, with a
  /// counter when that name is taken) and returns the new name; empty when it could not move.
  static std::filesystem::path SetAside(const std::filesystem::path& path);
  /// Writes `contents` beside `path` as "<name>.<label>-YYYYMMDD-HHMMSS" (a counter when taken)
  /// and returns the new name; empty (logged) when it could not be written.
  static std::filesystem::path KeepCopy(const std::filesystem::path& path, std::string_view contents, std::string_view label);

  /// Whether writes reach the disk (fsync of the file and its folder); on by default. Off, a
  /// write still survives a crash of the game but not of the machine: for simulated sessions
  /// such as the autoplay bot, which save thousands of times.
  static void SetFlushToDisk(bool flush);
  static bool flushToDisk();
  /// Waits until every background flush has been done.
  static void Flush();
  /// Background flushes that failed since the last call, as "errno: message" pairs, for the
  /// writer's owner to report on the main thread.
  static std::vector<std::pair<int, std::string>> TakeFlushFailures();

  enum class Source {
    Main,
    Backup,
    Nothing,
    /// A file is there but could not be read (permission, I/O, not a regular file); it was left
    /// as it is and nothing was used.
    Unreadable,
  };
  /// Reads `path` and hands its text to `accept`, which parses it and says whether it is
  /// usable. A file that is not accepted is set aside and logged, and the backup is tried the
  /// same way (a backup still staged first); a file that cannot be read is logged and left
  /// alone. `what` names the file in
  /// the log ("save", "settings").
  static Source Load(const std::filesystem::path& path, std::string_view what,
                     const std::function<bool(std::string_view text)>& accept);
};

}  // namespace ws
