#include "platform/save/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/log.h"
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

// Writes and flushes one file; on failure the file is removed and errno kept for the message.
bool WriteDurably(const fs::path& path, std::string_view data) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, data) && (!g_flushToDisk || ::fsync(fd) == 0);
  int saved = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    ::unlink(path.c_str());
    errno = saved;
  }
  return ok;
}

void SyncFolder(const fs::path& folder) {
  if (!g_flushToDisk) return;
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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
    if (!old || !WriteDurably(staging, *old)) return false;
  }
  if (::rename(staging.c_str(), bak.c_str()) != 0) {
    ::unlink(staging.c_str());
    return false;
  }
  return true;
}

}  // namespace

void AtomicFile::SetFlushToDisk(bool flush) { g_flushToDisk = flush; }
bool AtomicFile::flushToDisk() { return g_flushToDisk; }

fs::path AtomicFile::BackupPath(const fs::path& path) { return WithSuffix(path, ".bak"); }
fs::path AtomicFile::TempPath(const fs::path& path) { return WithSuffix(path, ".tmp"); }

bool AtomicFile::Write(const fs::path& path, std::string_view contents) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::path tmp = TempPath(path);
  if (!WriteDurably(tmp, contents)) {
    Log::Error("Could not write '{}': {}; the previous file is kept", tmp.string(), std::strerror(errno));
    return false;
  }
  if (IsRegularFile(path) && !KeepBackup(path))
    Log::Warning("Could not keep a backup of '{}': {}", path.string(), std::strerror(errno));
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("Could not replace '{}': {}; the previous file is kept", path.string(), std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

std::optional<std::string> AtomicFile::Read(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  bool ok = true;
  while (got < out.size()) {
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;  // the file shrank while read: take what is there
      break;
    }
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  out.resize(got);
  return out;
}

fs::path AtomicFile::SetAside(const fs::path& path) {
  DateTime now = DateTime::Now();
  std::string stamp = fmt::format(".damaged-{:04}{:02}{:02}-{:02}{:02}{:02}", now.Year(), now.Month(), now.Day(),
                                  now.Hour(), now.Minute(), now.Second());
  for (int n = 1; n < 1000; ++n) {
    fs::path target = WithSuffix(path, n == 1 ? stamp : fmt::format("{}-{}", stamp, n));
    struct stat st{};
    if (::lstat(target.c_str(), &st) == 0) continue;
    if (::rename(path.c_str(), target.c_str()) == 0) return target;
    break;
  }
  return {};
}

AtomicFile::Source AtomicFile::Load(const fs::path& path, std::string_view what,
                                    const std::function<bool(std::string_view)>& accept) {
  // Returns whether the file was used; a damaged one is moved out of the way first.
  auto tryFile = [&](const fs::path& p, const char* which) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(p, ec))) return false;
    auto text = Read(p);
    const char* why = !text ? "cannot be read" : text->empty() ? "is empty" : nullptr;
    if (!why && accept(*text)) return true;
    if (!why) why = "is damaged";
    fs::path aside = SetAside(p);
    if (aside.empty())
      Log::Error("The {} {} '{}' {} and could not be moved aside: {}", what, which, p.string(), why,
                 std::strerror(errno));
    else
      Log::Error("The {} {} '{}' {}; it was moved aside to '{}'", what, which, p.string(), why, aside.string());
    return false;
  };
  if (tryFile(path, "file")) return Source::Main;
  fs::path bak = BackupPath(path);
  if (tryFile(bak, "backup")) {
    Log::Warning("The {} was restored from its backup '{}'", what, bak.string());
    return Source::Backup;
  }
  return Source::Nothing;
}

}  // namespace ws
