/*
 * Codes each input event against the ones before it, in one byte where the history allows and as a
 * full record otherwise. Writer and reader keep the same last id, last value, last move and list
 * of touched positions, and Note updates them after each event except a break. A single event
 * skipped or noted differently on one side would therefore garble those that follow.
 */
#include "platform/replay/input_coding.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

namespace ws::rec {
namespace {

using K = InputEvent::Kind;

// Write and Read both ask this and HasValue which fields follow, so changing either set changes
// the byte layout. A cancelled touch has an id but no position.
bool HasId(K k) {
  return k == K::TouchBegin || k == K::TouchMove || k == K::TouchEnd || k == K::TouchCancel || k == K::MouseButton ||
         k == K::Key;
}
bool HasValue(K k) {
  return k == K::TouchBegin || k == K::TouchMove || k == K::TouchEnd || k == K::MousePosition || k == K::Wheel ||
         k == K::Axis;
}

// Equal to the bit, so that -0 and 0 (or two NaNs) never stand for each other.
bool SameBits(Vector2 a, Vector2 b) {
  return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
         std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y);
}

// A coordinate in 1/256 pixel when it is exactly that (a window's are), for short deltas.
bool Fixed(float v, int64_t& k) {
  // Negative zero is refused because an integer would bring it back as plain zero. The size limit
  // keeps the scaled value well inside int64_t: 10.5 becomes 2688, while 0.1f does not come out
  // whole and is refused.
  if (!std::isfinite(v) || std::fabs(v) > 1e9f || (v == 0 && std::signbit(v))) return false;
  const double scaled = static_cast<double>(v) * 256.0;
  k = static_cast<int64_t>(scaled);
  return static_cast<double>(k) == scaled;
}
// A last value that has no exact form counts as 0; both sides compute the same base, so the delta
// still adds up.
int64_t FixedBase(float v) {
  int64_t k = 0;
  return Fixed(v, k) ? k : 0;
}

}  // namespace

void StringTable::Write(ByteWriter& w, const std::string& s) {
  for (size_t i = 0; i < table_.size(); ++i)
    if (table_[i] == s) return w.Var(i);
  // An index equal to the table's size announces a new string: "x", "y", "x" are written as 0 with
  // text, 1 with text, then 0 alone.
  w.Var(table_.size());
  w.Bytes(s);
  table_.push_back(s);
}

std::string StringTable::Read(ByteReader& r) {
  constexpr size_t kMaxText = 1 << 20;
  const uint64_t i = r.Var();
  if (r.failed || i > table_.size()) return r.failed = true, std::string();
  if (i < table_.size()) return table_[i];
  std::string s = r.Bytes(kMaxText);
  if (!r.failed) table_.push_back(s);
  return s;
}

bool InputCoder::IsInputTag(uint8_t tag) {
  return tag == kInput || tag == kBreak || tag == kTouchEndSame || tag == kTouchMoveAgain ||
         (tag >= kTouchBeginRecent && tag < kTouchBeginRecent + kRecentPositions);
}

int InputCoder::RecentIndex(Vector2 v) const {
  for (size_t i = 0; i < recentCount_; ++i)
    if (SameBits(recent_[i], v)) return static_cast<int>(i);
  return -1;
}

void InputCoder::Note(const InputEvent& e) {
  if (HasId(e.kind)) lastId_ = e.id;
  if (HasValue(e.kind)) {
    // The move must be taken before the last value is overwritten. Mouse, wheel and axis values
    // pass through here too, so they also change what the next touch is coded against.
    lastDelta_ = e.value - lastValue_;
    lastValue_ = e.value;
  }
  if (e.kind != K::TouchBegin) return;
  // The positions touched last, the latest first.
  const int found = RecentIndex(e.value);
  // A known position moves to the front and those before it shift down by one: touching C in A, B,
  // C gives C, A, B. A new one shifts the whole list, and once 16 are held the oldest drops out.
  size_t end = found >= 0 ? static_cast<size_t>(found) : std::min(recentCount_, kRecentPositions - 1);
  if (found < 0) recentCount_ = std::min(recentCount_ + 1, kRecentPositions);
  for (size_t i = end; i > 0; --i) recent_[i] = recent_[i - 1];
  recent_[0] = e.value;
}

void InputCoder::Write(ByteWriter& w, StringTable& strings, const InputEvent& e) {
  if (e.kind == K::Break) return w.U8(kBreak);
  // The one-byte forms have no room for the down flag or an axis name, so events with either take
  // the full form.
  const bool plain = !e.down && e.axis.empty();
  if (plain && e.kind == K::TouchEnd && e.id == lastId_ && SameBits(e.value, lastValue_)) {
    w.U8(kTouchEndSame);
  } else if (plain && e.kind == K::TouchMove && e.id == lastId_ && SameBits(e.value, lastValue_ + lastDelta_)) {
    w.U8(kTouchMoveAgain);
  } else if (const int recent = plain && e.kind == K::TouchBegin && e.id == 0 ? RecentIndex(e.value) : -1; recent >= 0) {
    w.U8(static_cast<uint8_t>(kTouchBeginRecent + recent));
  } else {
    const bool withValue = HasValue(e.kind);
    const bool same = withValue && SameBits(e.value, lastValue_);
    int64_t kx = 0, ky = 0;
    const bool fixed = withValue && !same && Fixed(e.value.x, kx) && Fixed(e.value.y, ky);
    w.U8(kInput);
    // The low four bits hold the kind; 0x80 is down, 0x40 an unchanged value, 0x20 exact deltas.
    // Bit 0x10 stays clear, and Read refuses a record that has it set.
    w.U8(static_cast<uint8_t>(static_cast<uint8_t>(e.kind) | (e.down ? 0x80 : 0) | (same ? 0x40 : 0) | (fixed ? 0x20 : 0)));
    if (HasId(e.kind)) w.SignedVar(e.id);
    if (withValue && !same) {
      if (fixed) {
        // Going from x 100 to 100.5 stores 25728 - 25600 = 128, which takes two bytes instead of a
        // float's four.
        w.SignedVar(kx - FixedBase(lastValue_.x));
        w.SignedVar(ky - FixedBase(lastValue_.y));
      } else {
        w.Float(e.value.x);
        w.Float(e.value.y);
      }
    }
    if (e.kind == K::Axis) strings.Write(w, e.axis);
  }
  Note(e);
}

bool InputCoder::Read(ByteReader& r, StringTable& strings, uint8_t tag, InputEvent& e, const char*& what) {
  e = InputEvent{};
  if (tag == kBreak) return true;
  if (tag == kTouchEndSame || tag == kTouchMoveAgain) {
    e.kind = tag == kTouchEndSame ? K::TouchEnd : K::TouchMove;
    e.id = lastId_;
    e.value = tag == kTouchEndSame ? lastValue_ : lastValue_ + lastDelta_;
  } else if (tag != kInput) {
    // Tag 0x32 gives index 2 and needs at least three positions noted. A tag below the range wraps
    // to a huge index and is refused as well.
    const size_t i = tag - kTouchBeginRecent;
    if (i >= recentCount_) return what = "a touch at a position not yet touched", false;
    e.kind = K::TouchBegin;
    e.value = recent_[i];
  } else {
    const uint8_t b = r.U8();
    if ((b & 0x0f) >= static_cast<uint8_t>(K::Count) || (b & 0x10)) return what = "an input event of an unknown kind", false;
    e.kind = static_cast<K>(b & 0x0f);
    e.down = b & 0x80;
    if (HasId(e.kind)) {
      const int64_t id = r.SignedVar();
      // Checked before narrowing, so a wide number cannot turn into some other id.
      if (id < INT_MIN || id > INT_MAX) return what = "an input event's id out of range", false;
      e.id = static_cast<int>(id);
    }
    if (HasValue(e.kind)) {
      if (b & 0x40) {
        e.value = lastValue_;
      } else if (b & 0x20) {
        const int64_t dx = r.SignedVar(), dy = r.SignedVar();
        if (std::abs(dx) > (int64_t{1} << 50) || std::abs(dy) > (int64_t{1} << 50))
          return what = "an input event's position out of range", false;
        e.value = {static_cast<float>(static_cast<double>(FixedBase(lastValue_.x) + dx) / 256.0),
                   static_cast<float>(static_cast<double>(FixedBase(lastValue_.y) + dy) / 256.0)};
      } else {
        e.value.x = r.Float();
        e.value.y = r.Float();
      }
    } else if (b & 0x60) {
      return what = "an input event with a position it cannot have", false;
    }
    if (e.kind == K::Axis) e.axis = strings.Read(r);
  }
  Note(e);
  // True does not mean that the bytes were all there: running out shows only in r.failed, which
  // the caller has to check.
  return true;
}

}  // namespace ws::rec
