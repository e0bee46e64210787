/*
 * Finds the game's own files from the environment, the place of the running binary or a path fixed
 * at build time.
 */
#include "platform/base/game_files.h"

#include <cstdlib>
#include <system_error>

namespace ws {

std::filesystem::path InstalledGameFiles(const std::filesystem::path& binary) {
  return binary.parent_path() / WS_DATA_FROM_BINARY;
}

std::filesystem::path GameFilesFolder() {
  if (const char* dir = std::getenv("WS_DATA"); dir && *dir) return dir;
  std::error_code ec;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path installed = InstalledGameFiles(binary);
    // Normalizing folds steps such as "bin/.." out of the joined path.
    if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal();
  }
  return WS_DATA_DIR;
}

}  // namespace ws
