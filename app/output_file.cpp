#include "app/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ws::app {

bool WriteOutputFile(const std::string& path, std::string_view contents, std::string& why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  int error = 0;
  for (size_t done = 0; done < contents.size() && !error;) {
    ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = n < 0 ? errno : EIO;
    else done += static_cast<size_t>(n);
  }
  // A full disk may only say so when the data goes out; a device that cannot be flushed
  // (EINVAL) has taken what it was given.
  if (!error && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  if (::close(fd) != 0 && !error && errno != EINTR) error = errno;
  if (error) why = std::strerror(error);
  return error == 0;
}

}  // namespace ws::app
