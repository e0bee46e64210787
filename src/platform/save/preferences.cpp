/*
 * Forwards each call to a short-lived KeyFile, so nothing is remembered between calls and a read
 * sees what is on disk at that moment.
 */
#include "platform/save/preferences.h"

#include "platform/save/key_file.h"

namespace ws {

bool Preferences::HasKey(std::string_view key) { return KeyFile(kFileName).KeyExists(key); }
int32_t Preferences::GetInt(std::string_view key, int32_t fallback) {
  return KeyFile(kFileName).Load<int32_t>(key, fallback);
}
bool Preferences::SetInt(std::string_view key, int32_t value) { return KeyFile(kFileName).Save<int32_t>(key, value); }
bool Preferences::DeleteKey(std::string_view key) { return KeyFile(kFileName).DeleteKey(key); }

}  // namespace ws
