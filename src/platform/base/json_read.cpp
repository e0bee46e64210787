/*
 * Parses, writes and previews JSON while bounding how deep the work can nest. Parse scans the raw
 * text for its nesting before the library builds anything, and Dump measures a built value before
 * writing it. Preview needs neither check: it stops at its own depth limit or once enough output
 * exists, then cuts the result to size.
 */
#include "platform/base/json_read.h"

#include <fmt/format.h>

#include <exception>
#include <utility>
#include <vector>

namespace ws::json_read {

using nlohmann::json;

namespace {

constexpr size_t kMaxMessage = 200;

// Cut at a character boundary, so a cut text stays valid UTF-8.
std::string Cut(std::string s, size_t max) {
  if (s.size() <= max) return s;
  // Three bytes are kept for the dots, so a `max` of 40 starts at byte 37. A continuation byte
  // there means the cut would split a character, so it moves back to that character's first byte.
  size_t end = max - 3;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return s.substr(0, end) + "...";
}

// "[json.exception.parse_error.101] parse error at …" reads better without the bracket.
std::string LibraryMessage(const std::exception& e) {
  std::string what = e.what();
  if (what.rfind("[json.exception.", 0) == 0)
    if (size_t close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
  return what;
}

// Where the text first nests deeper than the limit, as a line number; 0 when it never does.
size_t TooDeepAtLine(std::string_view text) {
  int depth = 0;
  size_t line = 1;
  // Brackets inside strings do not nest, and an escaped quote does not end a string.
  bool inString = false, escaped = false;
  for (char c : text) {
    if (c == '\n') ++line;
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      // 64 levels pass; the 65th opening bracket returns its line, which counts from 1 and so
      // never looks like the 0 for "fine".
      if (++depth > kMaxDepth) return line;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

void PreviewInto(const json& v, std::string& out, size_t max, int depth) {
  // Running past `max` is intended: the excess is what tells Cut to add the dots.
  if (out.size() > max) return;
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    // Only the head is quoted: a long text is never copied whole.
    out += json(s.substr(0, max + 1)).dump(-1, ' ', false, json::error_handler_t::replace);
    return;
  }
  if (!v.is_structured()) {
    out += v.dump();
    return;
  }
  if (depth >= 8) {
    out += v.is_array() ? "[...]" : "{...}";
    return;
  }
  const bool object = v.is_object();
  out += object ? '{' : '[';
  bool first = true;
  for (auto it = v.begin(); it != v.end() && out.size() <= max; ++it) {
    if (!first) out += ',';
    first = false;
    if (object) {
      // substr can split a UTF-8 character; the replace handler covers that where dump would
      // otherwise throw.
      out += json(it.key().substr(0, max + 1)).dump(-1, ' ', false, json::error_handler_t::replace);
      out += ':';
    }
    PreviewInto(it.value(), out, max, depth + 1);
  }
  out += object ? '}' : ']';
}

}  // namespace

std::optional<json> Parse(std::string_view text, std::string* error) {
  if (size_t line = TooDeepAtLine(text)) {
    if (error) *error = fmt::format("values nested deeper than {} levels (line {})", kMaxDepth, line);
    return std::nullopt;
  }
  try {
    return json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = Cut(LibraryMessage(e), kMaxMessage);
  }
  return std::nullopt;
}

int Depth(const json& v) {
  int deepest = 0;
  // Each entry pairs a value with the number of containers around it. For [[1]] the outer array
  // gives 1 and the inner one 2, the result.
  std::vector<std::pair<const json*, int>> stack{{&v, 0}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (!node->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    for (const json& child : *node) stack.emplace_back(&child, depth + 1);
  }
  return deepest;
}

std::optional<std::string> Dump(const json& v, int indent) {
  if (Depth(v) > kMaxDepth) return std::nullopt;
  return v.dump(indent, ' ', false, json::error_handler_t::replace);
}

std::string Preview(const json& v, size_t max) {
  // Cut takes three bytes off for the dots; a smaller `max` would leave no room for text or wrap
  // below zero.
  if (max < 4) max = 4;
  std::string out;
  PreviewInto(v, out, max, 0);
  return Cut(std::move(out), max);
}

}  // namespace ws::json_read
