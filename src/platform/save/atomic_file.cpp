#include "platform/save/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/log.h"
#include "platform/save/disk_flusher.h"
#include "platform/time/clock.h"

namespace ws {
namespace fs = std::filesystem;

namespace {

// Larger files are not ours; reading one whole could exhaust memory.
constexpr off_t kMaxFileBytes = 32 << 20;

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
  fs::path out = p;
  out += std::string(suffix);
  return out;
}

bool WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool g_flushToDisk = true;

std::string FolderName(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path().string() : std::string(".");
}

// Creates `path` afresh (never through a FIFO, a device or a link left under its name) and
// writes it; flushed too when `sync`. 0 or the errno, with `message` naming the step.
int WriteNewFile(const fs::path& path, std::string_view data, bool sync, std::string& message) {
  ::unlink(path.c_str());  // a temporary file a crash left behind
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    int e = errno;
    message = e == EEXIST ? fmt::format("'{}' is in the way and cannot be removed", path.string())
                          : fmt::format("cannot create a file in the folder '{}': {}", FolderName(path), std::strerror(e));
    return e;
  }
  int e = 0;
  if (!WriteAll(fd, data)) {
    e = errno;
    message = "cannot write '" + path.string() + "': " + std::strerror(e);
  } else if (sync && ::fsync(fd) != 0) {
    e = errno;
    message = "cannot flush '" + path.string() + "' to the disk: " + std::strerror(e);
  }
  if (::close(fd) != 0 && e == 0) {
    e = errno;
    message = "cannot write '" + path.string() + "': " + std::strerror(e);
  }
  if (e) ::unlink(path.c_str());
  return e;
}

bool IsRegularFile(const fs::path& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Keeps the current file as the backup. A hard link costs nothing; a copy serves where links
// are not allowed. The old backup is replaced in one rename, so one always exists.
bool KeepBackup(const fs::path& path) {
  fs::path bak = AtomicFile::BackupPath(path);
  fs::path staging = WithSuffix(bak, ".tmp");
  ::unlink(staging.c_str());
  if (::link(path.c_str(), staging.c_str()) != 0) {
    auto old = AtomicFile::Read(path);
    std::string message;
    if (!old || WriteNewFile(staging, *old, g_flushToDisk, message) != 0) return false;
  }
  if (::rename(staging.c_str(), bak.c_str()) != 0) {
    ::unlink(staging.c_str());
    return false;
  }
  return true;
}

// The background form of KeepBackup: the current file is only linked under the staging name
// now (no data is freed, so it costs the main thread next to nothing), and the writer thread
// moves it over the backup later. A staging link still waiting from the write before is moved
// first, so the backup is always a whole, older version. Returns whether it is staged.
bool StageBackup(const fs::path& path, const fs::path& staging) {
  if (::link(path.c_str(), staging.c_str()) == 0) return true;
  if (errno != EEXIST) return false;
  ::rename(staging.c_str(), AtomicFile::BackupPath(path).c_str());
  return ::link(path.c_str(), staging.c_str()) == 0;
}

// "<name>.<label>-YYYYMMDD-HHMMSS", with "-2", "-3", … when taken; empty when all are.
template <class Claim>
fs::path DatedName(const fs::path& path, std::string_view label, Claim&& claim) {
  DateTime now = DateTime::Now();
  std::string stamp = fmt::format(".{}-{:04}{:02}{:02}-{:02}{:02}{:02}", label, now.Year(), now.Month(), now.Day(),
                                  now.Hour(), now.Minute(), now.Second());
  for (int n = 1; n < 1000; ++n) {
    fs::path target = WithSuffix(path, n == 1 ? stamp : fmt::format("{}-{}", stamp, n));
    struct stat st{};
    if (::lstat(target.c_str(), &st) == 0) continue;
    if (claim(target)) return target;
    break;
  }
  return {};
}

}  // namespace

void AtomicFile::SetFlushToDisk(bool flush) { g_flushToDisk = flush; }
bool AtomicFile::flushToDisk() { return g_flushToDisk; }
void AtomicFile::Flush() { DiskFlusher::Instance().Drain(); }
std::vector<std::pair<int, std::string>> AtomicFile::TakeFlushFailures() { return DiskFlusher::Instance().TakeFailures(); }

fs::path AtomicFile::BackupPath(const fs::path& path) { return WithSuffix(path, ".bak"); }
fs::path AtomicFile::TempPath(const fs::path& path) { return WithSuffix(path, ".tmp"); }

int AtomicFile::TryWrite(const fs::path& path, std::string_view contents, Durability durability, std::string& message) {
  if (path.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
      message = "cannot make the folder '" + path.parent_path().string() + "': " + ec.message();
      return ec.value() ? ec.value() : EIO;
    }
  }
  const bool background = g_flushToDisk && durability == Durability::Background;
  fs::path tmp = TempPath(path);
  if (int e = WriteNewFile(tmp, contents, g_flushToDisk && !background, message)) return e;
  const fs::path staging = WithSuffix(BackupPath(path), ".tmp");
  bool staged = false;
  if (IsRegularFile(path)) {
    staged = background && StageBackup(path, staging);
    if (!staged && !KeepBackup(path))
      Log::Warning("Could not keep a backup of '{}': {}", path.string(), std::strerror(errno));
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int e = errno;
    message = "cannot replace '" + path.string() + "': " + std::strerror(e);
    ::unlink(tmp.c_str());
    if (staged) ::unlink(staging.c_str());
    return e;
  }
  if (background) {
    DiskFlusher::Instance().Push(path, staged ? staging : fs::path(), BackupPath(path));
    return 0;
  }
  if (!g_flushToDisk) return 0;
  std::string folderMessage;
  if (DiskFlusher::SyncFolder(path.parent_path(), folderMessage) != 0)  // the file was flushed before the rename
    Log::Warning("Could not flush the folder of '{}': {}", path.string(), folderMessage);
  return 0;
}

bool AtomicFile::Write(const fs::path& path, std::string_view contents, Durability durability) {
  std::string message;
  if (TryWrite(path, contents, durability, message) == 0) return true;
  Log::Error("Could not save '{}': {}; the previous file is kept", path.string(), message);
  return false;
}

std::optional<std::string> AtomicFile::Read(const fs::path& path, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // Non-blocking, so that opening a FIFO returns at once; only a regular file is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(errno == ENOENT ? std::string() : std::string(std::strerror(errno)));
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    return fail(std::strerror(e));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file");
  }
  if (st.st_size > kMaxFileBytes) {
    ::close(fd);
    return fail(fmt::format("is larger than {} MB", kMaxFileBytes >> 20));
  }
  std::string out;
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  int error = 0;
  while (got < out.size()) {
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;  // at 0 the file shrank while read: take what is there
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (error) return fail(std::strerror(error));
  out.resize(got);
  return out;
}

fs::path AtomicFile::SetAside(const fs::path& path) {
  return DatedName(path, "damaged", [&](const fs::path& target) { return ::rename(path.c_str(), target.c_str()) == 0; });
}

fs::path AtomicFile::KeepCopy(const fs::path& path, std::string_view contents, std::string_view label) {
  std::string message;
  fs::path kept = DatedName(path, label, [&](const fs::path& target) {
    return WriteNewFile(target, contents, g_flushToDisk, message) == 0;
  });
  if (kept.empty()) Log::Error("Could not keep a copy of '{}': {}", path.string(), message);
  return kept;
}

AtomicFile::Source AtomicFile::Load(const fs::path& path, std::string_view what,
                                    const std::function<bool(std::string_view)>& accept) {
  enum class Outcome { Used, Missing, Damaged, Unreadable };
  auto tryFile = [&](const fs::path& p, const char* which) {
    std::string why;
    auto text = Read(p, &why);
    if (!text && why.empty()) return Outcome::Missing;
    if (!text) {
      // Not ours to judge: the file may be perfectly good. It stays where it is.
      Log::Error("The {} {} '{}' cannot be read: {}; it is left as it is", what, which, p.string(), why);
      return Outcome::Unreadable;
    }
    if (!text->empty() && accept(*text)) return Outcome::Used;
    why = text->empty() ? "is empty" : "is damaged";
    fs::path aside = SetAside(p);
    if (aside.empty())
      Log::Error("The {} {} '{}' {} and could not be moved aside: {}", what, which, p.string(), why,
                 std::strerror(errno));
    else
      Log::Error("The {} {} '{}' {}; it was moved aside to '{}'", what, which, p.string(), why, aside.string());
    return Outcome::Damaged;
  };
  Outcome main = tryFile(path, "file");
  if (main == Outcome::Used) return Source::Main;
  if (main == Outcome::Unreadable) return Source::Unreadable;
  // A backup still staged (its move into place was cut short) is the newer of the two.
  bool unreadable = false;
  for (const fs::path& bak : {WithSuffix(BackupPath(path), ".tmp"), BackupPath(path)}) {
    Outcome backup = tryFile(bak, "backup");
    if (backup == Outcome::Used) {
      Log::Warning("The {} was restored from its backup '{}'", what, bak.string());
      return Source::Backup;
    }
    unreadable = unreadable || backup == Outcome::Unreadable;
  }
  return unreadable ? Source::Unreadable : Source::Nothing;
}

}  // namespace ws
