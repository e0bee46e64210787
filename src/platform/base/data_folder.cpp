/*
 * Picks the folder for the player's files: the running engine's DataFolder decides when there is
 * one, otherwise the environment does.
 */
#include "platform/base/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace ws {

std::filesystem::path DataFolder::Current() {
  if (Engine* e = Engine::Current()) return e->Get<DataFolder>().path();
  return Default();
}

std::filesystem::path DataFolder::Default() {
  // The XDG rules ignore relative values: they would depend on the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "whistlestop";
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    // Without an absolute HOME, the home folder comes from the user database, and it too must be
    // absolute to count.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') home = pw->pw_dir;
  }
  if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / "whistlestop";
  return "whistlestop-data";
}

}  // namespace ws
