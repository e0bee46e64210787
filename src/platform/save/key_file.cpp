/*
 * Gives typed access to one JSON object on disk without caching it: a read loads the whole object
 * through ReadAll, and a change goes through ReadForWrite, an edit in memory and WriteAll. The
 * constructor settles the path or leaves the object invalid, in which case reads see no keys and
 * changes return false. The readable flag separates a missing or damaged file, which may be
 * replaced, from an unreadable one, which must be left alone.
 */
#include "platform/save/key_file.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/base/data_folder.h"
#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/save/atomic_file.h"

namespace ws {
namespace {

// With '/' refused, the name cannot lead out of its folder: "../x" fails, while "a..b" passes as
// an ordinary name. The limit of 100 applies before ".json" is added.
bool PlainFileName(std::string_view n) {
  if (n.empty() || n.size() > 100 || n[0] == '.') return false;
  for (char c : n) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
              c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// The branch is chosen at compile time. A stored value of another type is not converted to text:
// the number 5 read as a string gives nullopt.
template <class T>
std::optional<T> Typed(const nlohmann::json& v) {
  if constexpr (std::is_same_v<T, bool>) return json_read::Bool(v);
  if constexpr (std::is_same_v<T, int32_t>) return json_read::Int32(v);
  if constexpr (std::is_same_v<T, float>) return json_read::Float(v);
  if constexpr (std::is_same_v<T, std::string>) {
    if (v.is_string()) return v.get<std::string>();
    return std::nullopt;
  }
}

}  // namespace

KeyFile::KeyFile(std::string name, std::filesystem::path folder) : name_(std::move(name)) {
  valid_ = PlainFileName(name_);
  if (!valid_) {
    Log::Error("Key file name '{}' is not a plain file name; it is neither read nor written", name_);
    return;
  }
  path_ = (folder.empty() ? DataFolder::Current() : folder) / (name_ + ".json");
}

// This is also the test ReadAll hands to AtomicFile::Load, so text such as "[1]" counts as damaged
// and the backup is tried.
std::optional<nlohmann::json> KeyFile::Parse(std::string_view text) {
  auto doc = json_read::Parse(text);
  if (!doc || !doc->is_object()) return std::nullopt;
  return doc;
}

nlohmann::json KeyFile::ReadAll() const {
  bool readable = true;
  return ReadAll(readable);
}

nlohmann::json KeyFile::ReadAll(bool& readable) const {
  nlohmann::json keys = nlohmann::json::object();
  readable = true;
  if (!valid_) return keys;
  // The keys are assigned only from accepted text, so a rejected main file leaves nothing behind
  // when the backup is tried.
  auto source = AtomicFile::Load(path_, name_, [&](std::string_view text) {
    auto doc = Parse(text);
    if (doc) keys = std::move(*doc);
    return doc.has_value();
  });
  // A missing file counts as readable; otherwise the first Save could never create it.
  readable = source != AtomicFile::Source::Unreadable;
  return keys;
}

std::optional<nlohmann::json> KeyFile::ReadForWrite() const {
  bool readable = true;
  nlohmann::json keys = ReadAll(readable);
  // Writing now would drop the keys we could not read.
  if (!readable) Log::Error("'{}' is not written: the file is there but cannot be read", path_.string());
  if (!readable) return std::nullopt;
  return keys;
}

bool KeyFile::KeyExists(std::string_view key) const { return ReadAll().contains(key); }

template <class T>
std::optional<T> KeyFile::Load(std::string_view key) const {
  nlohmann::json keys = ReadAll();
  auto it = keys.find(key);
  if (it == keys.end()) return std::nullopt;
  return Typed<T>(*it);
}

template <class T>
bool KeyFile::Save(std::string_view key, const T& value) {
  if (!valid_) return false;
  auto read = ReadForWrite();
  if (!read) return false;
  nlohmann::json& keys = *read;
  if constexpr (std::is_same_v<T, float>) {
    // JSON has no form for NaN or infinity, so such a value is refused and the stored one stays.
    if (!std::isfinite(value)) {
      Log::Error("Key '{}' of '{}': {} cannot be stored", key, name_, value);
      return false;
    }
  }
  keys[std::string(key)] = value;
  return WriteAll(keys);
}

bool KeyFile::DeleteKey(std::string_view key) {
  if (!valid_) return false;
  auto read = ReadForWrite();
  if (!read) return false;
  nlohmann::json& keys = *read;
  // Deleting a missing key succeeds without writing the file.
  if (!keys.contains(key)) return true;
  keys.erase(std::string(key));
  return WriteAll(keys);
}

bool KeyFile::WriteAll(const nlohmann::json& keys) {
  // The text is complete before the file is touched, so keys that nest too deeply leave the old
  // file as it was.
  auto text = json_read::Dump(keys, 2);
  if (!text) {
    Log::Error("'{}' is not written: its keys nest deeper than {} levels", path_.string(), json_read::kMaxDepth);
    return false;
  }
  return AtomicFile::Write(path_, *text + "\n");
}

// The template bodies are visible only here. Another type needs its lines here and in the header,
// and a branch in Typed.
template std::optional<bool> KeyFile::Load<bool>(std::string_view) const;
template std::optional<int32_t> KeyFile::Load<int32_t>(std::string_view) const;
template std::optional<float> KeyFile::Load<float>(std::string_view) const;
template std::optional<std::string> KeyFile::Load<std::string>(std::string_view) const;
template bool KeyFile::Save<bool>(std::string_view, const bool&);
template bool KeyFile::Save<int32_t>(std::string_view, const int32_t&);
template bool KeyFile::Save<float>(std::string_view, const float&);
template bool KeyFile::Save<std::string>(std::string_view, const std::string&);

}  // namespace ws
