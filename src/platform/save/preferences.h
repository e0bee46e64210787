// The platform's preferences store: integer keys that outlive the save (the advertising-consent
// answer "npa"). A key file of its own, "preferences.json" in the data folder, written at once.
#pragma once

#include <cstdint>
#include <string_view>

namespace ws {

class Preferences {
 public:
  static bool HasKey(std::string_view key);
  /// `fallback` when the key is missing or holds something other than a 32-bit integer.
  static int32_t GetInt(std::string_view key, int32_t fallback = 0);
  /// False (logged) when the file could not be written.
  static bool SetInt(std::string_view key, int32_t value);
  static bool DeleteKey(std::string_view key);

  static constexpr const char* kFileName = "preferences";
};

}  // namespace ws
