/*
 * Turns the text of a content file into checked values and stops at the first one that does not
 * fit. ParseContentText checks the size, parses the JSON and hands the root node to the caller's
 * function. Nodes reached from there carry their path, and a failed check throws a ContentError
 * that unwinds to ParseContentText, which builds the error line. Picture() searches the catalogue
 * as it is at that moment, so DefineContentSprites must run before reads that name the file's own
 * pictures.
 */
#include "platform/base/content_reader.h"

#include <cmath>
#include <exception>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/json_read.h"
#include "platform/media/sprite.h"
#include "platform/save/atomic_file.h"

namespace ws {
namespace {

using nlohmann::json;

constexpr size_t kMaxFileBytes = 1 << 20;
constexpr size_t kMaxSprites = 200;

// Thrown inside the parsers only; ParseContentText turns it into the one line to print.
struct ContentError {
  std::string field;
  // Worded to follow "expected " in the printed line, with the " (got ...)" part already in it
  // where there is one.
  std::string expected;
};

}  // namespace

void ContentNode::Fail(const std::string& expected) const {
  throw ContentError{path_.empty() ? "(top level)" : path_, expected};
}

// False for a value that is no object, where operator[] would fail; a field holding null counts as
// present.
bool ContentNode::Has(const char* key) const { return v_.is_object() && v_.contains(key); }

ContentNode ContentNode::operator[](const char* key) const {
  if (!v_.is_object()) Fail("an object" + Got());
  const std::string p = path_.empty() ? key : path_ + "." + key;
  // Reported under the missing field's own path: key "price" in "shops[1]" gives "shops[1].price".
  if (!v_.contains(key)) throw ContentError{p, "a value (the field is missing)"};
  return ContentNode(v_.at(key), p);
}

std::vector<ContentNode> ContentNode::Items(size_t atLeast, size_t atMost) const {
  if (!v_.is_array()) Fail("a list" + Got());
  if (v_.size() < atLeast || v_.size() > atMost) {
    // Equal bounds are handled first, so 3 entries where 2 to 2 are allowed read "exactly 2", not
    // "at most 2".
    if (atLeast == atMost) Fail(fmt::format("a list of exactly {} entries (got {})", atLeast, v_.size()));
    if (v_.size() > atMost) Fail(fmt::format("a list of at most {} entries (got {})", atMost, v_.size()));
    Fail(fmt::format("a list of at least {} entries (got {})", atLeast, v_.size()));
  }
  std::vector<ContentNode> out;
  out.reserve(v_.size());
  for (size_t i = 0; i < v_.size(); ++i) out.emplace_back(v_[i], fmt::format("{}[{}]", path_, i));
  return out;
}

float ContentNode::Number(float min, float max) const {
  auto f = json_read::Float(v_);
  if (!f || *f < min || *f > max) Fail(fmt::format("a number from {} to {}{}", min, max, Got()));
  return *f;
}

int32_t ContentNode::Whole(int32_t min, int32_t max) const {
  // Int32 accepts only integers, so 3.0, which the library stores as a floating-point number, is
  // refused rather than converted.
  auto i = json_read::Int32(v_);
  if (!i || *i < min || *i > max) Fail(fmt::format("a whole number from {} to {}{}", min, max, Got()));
  return *i;
}

bool ContentNode::Flag() const {
  auto b = json_read::Bool(v_);
  if (!b) Fail("true or false" + Got());
  return *b;
}

std::string ContentNode::Text(bool allowEmpty) const {
  if (!v_.is_string() || (!allowEmpty && v_.get_ref<const std::string&>().empty())) Fail("a non-empty text" + Got());
  const std::string& t = v_.get_ref<const std::string&>();
  // size() counts bytes, not characters: 64 bytes hold 16 characters of four bytes each.
  if (t.size() > kMaxTextBytes) Fail(fmt::format("a text of at most {} bytes (got {})", kMaxTextBytes, t.size()));
  return t;
}

Vector2 ContentNode::Point(float limit) const {
  float xy[2];
  // xy is complete only when Floats succeeds; the order of the || tests keeps the range checks
  // from reading it otherwise.
  if (!json_read::Floats(v_, xy, 2) || std::fabs(xy[0]) > limit || std::fabs(xy[1]) > limit)
    Fail(fmt::format("a point [x, y] of two numbers from {} to {}{}", -limit, limit, Got()));
  return {xy[0], xy[1]};
}

Vector2 ContentNode::Extent(float limit) const {
  const Vector2 v = Point(limit);
  // Point already limits the size of both numbers, which leaves zero and negative values to
  // refuse.
  if (v.x <= 0 || v.y <= 0) Fail("a width and a height above 0" + Got());
  return v;
}

const Sprite* ContentNode::Picture() const {
  const std::string name = Text();
  const Sprite* s = Sprites::Find(name);
  if (!s) Fail(fmt::format("the name of a picture of the catalogue or of \"sprites\" (got \"{}\")", name));
  return s;
}

Ease ContentNode::EaseCurve() const {
  const std::string name = Text();
  const std::optional<Ease> ease = EaseFromName(name);
  if (!ease) Fail(fmt::format("the name of an ease such as \"OutQuad\" or \"InOutBack\" (got \"{}\")", name));
  return *ease;
}

std::string ContentNode::Got() const { return " (got " + json_read::Preview(v_, 40) + ")"; }

void DefineContentSprites(const ContentNode& root) {
  if (!root.Has("sprites")) return;
  ContentNode sprites = root["sprites"];
  if (!sprites.value().is_object()) sprites.Fail("an object of picture names to emoji" + sprites.Got());
  if (sprites.value().size() > kMaxSprites)
    sprites.Fail(fmt::format("at most {} pictures (got {})", kMaxSprites, sprites.value().size()));
  for (auto& [name, value] : sprites.value().items()) {
    // The name comes from the file and may be very long, so the path holds a quoted preview of it.
    ContentNode entry(value, sprites.path() + "." + json_read::Preview(json(name), 40));
    if (name.empty() || name.size() > ContentNode::kMaxTextBytes)
      entry.Fail(fmt::format("a picture name of 1 to {} bytes", ContentNode::kMaxTextBytes));
    Sprite s;
    s.name = name;
    s.kind = Sprite::Kind::Emoji;
    s.text = entry.Text();
    // Each entry is defined as soon as it passes, so a failure further down leaves the earlier
    // ones defined.
    Sprites::Define(s);
  }
}

bool ReadContentFile(const std::filesystem::path& path, std::string& text, std::string& error) {
  std::string why;
  auto read = AtomicFile::Read(path, &why);
  if (!read) {
    error = fmt::format("{}: (whole file): expected a readable file ({})", path.string(), why.empty() ? "missing" : why);
    return false;
  }
  text = std::move(*read);
  return true;
}

bool ParseContentText(const std::string& text, const std::string& fileName, std::string& error,
                      const std::function<void(const ContentNode& root)>& read) {
  if (text.size() > kMaxFileBytes) {
    error = fmt::format("{}: (whole file): expected at most {} bytes (got {})", fileName, kMaxFileBytes, text.size());
    return false;
  }
  std::string why;
  const std::optional<json> root = json_read::Parse(text, &why);
  if (!root) {
    error = fmt::format("{}: (whole file): expected valid JSON ({})", fileName, why);
    return false;
  }
  try {
    // Nodes refer into `root` and do not copy it, so `read` must not keep one after it returns.
    read(ContentNode(*root, ""));
    return true;
  } catch (const ContentError& b) {
    error = fmt::format("{}: {}: expected {}", fileName, b.field, b.expected);
  } catch (const std::exception& e) {
    // A fault of ours more than of the file; still one line, never an abort.
    error = fmt::format("{}: (whole file): could not be read ({})", fileName, json_read::Preview(json(e.what()), 160));
  }
  return false;
}

}  // namespace ws
