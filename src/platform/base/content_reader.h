// Strict reading of the designer's content files (data/*.json, data/minigames/*.json). Every
// complaint is one line naming the file, the field by its path from the top
// ("shops[1].decorations[0].price") and what was expected; the start stops on it with exit
// status 1. A parser reads through ContentNode, whose reads check type and range and Fail()
// otherwise; ParseContent turns the first failure into the line. Each parser states the
// maxima of its lists and numbers, so no file, however odd, makes the start slow or large.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/math.h"
#include "platform/tween/ease.h"

namespace ws {

struct Sprite;

/// A JSON value with the path that led to it, so every complaint names its field.
class ContentNode {
 public:
  /// The longest text a field may hold, in bytes.
  static constexpr size_t kMaxTextBytes = 64;
  /// The farthest a point may lie from the origin on either axis.
  static constexpr float kMaxCoordinate = 1000;

  ContentNode(const nlohmann::json& value, std::string path) : v_(value), path_(std::move(path)) {}

  const nlohmann::json& value() const { return v_; }
  const std::string& path() const { return path_; }
  /// Stops the read: this field is not `expected` ("a whole number from 1 to 9 (got 12)").
  [[noreturn]] void Fail(const std::string& expected) const;

  bool Has(const char* key) const;
  /// The field `key` of an object; fails when this is no object or the field is missing.
  ContentNode operator[](const char* key) const;
  /// The entries of a list of `atLeast` to `atMost` entries.
  std::vector<ContentNode> Items(size_t atLeast, size_t atMost) const;
  float Number(float min = -1e9f, float max = 1e9f) const;
  int32_t Whole(int32_t min = 0, int32_t max = 1000000000) const;
  bool Flag() const;
  /// A text of at most kMaxTextBytes; empty only when allowed.
  std::string Text(bool allowEmpty = false) const;
  /// [x, y], each within ±limit.
  Vector2 Point(float limit = kMaxCoordinate) const;
  /// [width, height], each above 0 and at most limit.
  Vector2 Extent(float limit = kMaxCoordinate) const;
  /// The name of a picture of the catalogue (or of the file's "sprites").
  const Sprite* Picture() const;
  /// The name of a standard ease ("OutBack", "InOutSine", …).
  Ease EaseCurve() const;
  /// " (got …)": a short preview of the value, for messages.
  std::string Got() const;

 private:
  const nlohmann::json& v_;
  std::string path_;
};

/// Pictures a file adds to the catalogue: "sprites": {"name": "emoji text"}, at most 200.
void DefineContentSprites(const ContentNode& root);

/// Reads a whole file; false, with `error` the line to print, when it cannot be read.
bool ReadContentFile(const std::filesystem::path& path, std::string& text, std::string& error);

/// Parses `text` as JSON (at most 1 MiB) and hands the top to `read`; false, with `error` the
/// line to print ("file: field: expected …"), on the first failure.
bool ParseContentText(const std::string& text, const std::string& fileName, std::string& error,
                      const std::function<void(const ContentNode& root)>& read);

/// The same with a typed result.
template <class T, class Read>
std::optional<T> ParseContent(const std::string& text, const std::string& fileName, std::string& error, Read&& read) {
  std::optional<T> out;
  if (!ParseContentText(text, fileName, error, [&](const ContentNode& root) { out = read(root); })) return std::nullopt;
  return out;
}

}  // namespace ws
