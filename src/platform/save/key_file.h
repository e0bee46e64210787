// Named key files in the data folder: small typed key-value files of their own (the settings
// file "SettingsSaveFile" holds the bool keys "SFX" and "BGM"). Every call reads the file as it
// is on disk and every save writes it atomically at once, flushed to the disk, so two writers
// of different keys never undo each other. A file that is there but cannot be read is never
// written over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace ws {

class KeyFile {
 public:
  /// `name` is a plain file name ("SettingsSaveFile"): letters, digits, ' ', '_', '-', '.',
  /// not starting with '.'. The file is "<name>.json" in `folder`, by default the current
  /// engine's data folder.
  explicit KeyFile(std::string name, std::filesystem::path folder = {});

  /// False for a name that is not a plain file name; such a file is never read or written.
  bool valid() const { return valid_; }
  const std::filesystem::path& path() const { return path_; }

  bool KeyExists(std::string_view key) const;
  /// The value when the key exists with this type (bool, int32_t, float, std::string);
  /// nullopt when it is missing or holds another type.
  template <class T>
  std::optional<T> Load(std::string_view key) const;
  template <class T>
  T Load(std::string_view key, T fallback) const {
    auto v = Load<T>(key);
    return v ? *v : fallback;
  }
  /// Writes the key now; false (logged) when the file could not be written.
  template <class T>
  bool Save(std::string_view key, const T& value);
  bool DeleteKey(std::string_view key);

  /// The file's keys as they are on disk (an empty object for a missing or damaged file).
  nlohmann::json ReadAll() const;
  /// Parses a key file's text; nullopt unless it is a JSON object (nested at most
  /// json_read::kMaxDepth levels).
  static std::optional<nlohmann::json> Parse(std::string_view text);

 private:
  nlohmann::json ReadAll(bool& readable) const;
  /// The keys to write back; nullopt when the file is there but cannot be read.
  std::optional<nlohmann::json> ReadForWrite() const;
  bool WriteAll(const nlohmann::json& keys);
  std::string name_;
  std::filesystem::path path_;
  bool valid_ = false;
};

extern template std::optional<bool> KeyFile::Load<bool>(std::string_view) const;
extern template std::optional<int32_t> KeyFile::Load<int32_t>(std::string_view) const;
extern template std::optional<float> KeyFile::Load<float>(std::string_view) const;
extern template std::optional<std::string> KeyFile::Load<std::string>(std::string_view) const;
extern template bool KeyFile::Save<bool>(std::string_view, const bool&);
extern template bool KeyFile::Save<int32_t>(std::string_view, const int32_t&);
extern template bool KeyFile::Save<float>(std::string_view, const float&);
extern template bool KeyFile::Save<std::string>(std::string_view, const std::string&);

}  // namespace ws
