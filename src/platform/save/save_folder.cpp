/*
 * Claims a folder for this process by holding a lock on an open file in it. Acquire makes the
 * folder, takes the lock and tries a real write, and keeps the descriptor only when all three
 * succeed.
 */
#include "platform/save/save_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/save/atomic_file.h"

namespace ws {
namespace fs = std::filesystem;

SaveFolderLock::~SaveFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

SaveFolderLock::Result SaveFolderLock::Acquire(const fs::path& folder, std::string& why) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    why = ec.message();
    return Result::NotWritable;
  }
  const fs::path lock = folder / kFileName;
  int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return Result::NotWritable;
  }
  // LOCK_NB makes a second copy fail at once instead of waiting. The system drops the lock when
  // its process ends, so a leftover lock file does not block the next start.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) return Result::InUse;
    why = std::strerror(e);
    return Result::NotWritable;
  }
  // Opening a file that exists proves little on a full disk: a new one must take data.
  std::string message;
  // Tried only with the lock held, so two copies starting together do not share the probe.
  const fs::path probe = folder / (std::string(kFileName) + ".probe");
  int e = AtomicFile::TryWrite(probe, "whistlestop\n", AtomicFile::Durability::Now, message);
  ::unlink(probe.c_str());
  ::unlink(AtomicFile::BackupPath(probe).c_str());
  if (e != 0) {
    ::close(fd);
    why = std::strerror(e);
    return Result::NotWritable;
  }
  fd_ = fd;
  return Result::Locked;
}

}  // namespace ws
