// TextArg: an argument of a localized text's {0}, {1}, …
#pragma once

#include <string>
#include <utility>

namespace ws {

/// A literal (a number), or another text key that is resolved in the same language (a shop's
/// name inside a title).
struct TextArg {
  TextArg(std::string text) : value(std::move(text)) {}
  TextArg(const char* text) : value(text) {}
  static TextArg Key(std::string key) {
    TextArg a(std::move(key));
    a.isKey = true;
    return a;
  }
  bool operator==(const TextArg&) const = default;

  std::string value;
  bool isKey = false;
};

}  // namespace ws
