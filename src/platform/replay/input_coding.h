// How a recording's timeline is tagged, and the coding of its input events against the ones
// before them. Most of a session's input is taps on the same few buttons and drags in even
// steps, so a tap's start can name one of the last positions touched, its end can say "where
// it began", and a drag's move can say "as far again": one byte each instead of ten.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/replay/byte_io.h"

namespace ws::rec {

// Timeline tags. One byte each; the ranges carry their payload in the tag itself.
enum Tag : uint8_t {
  kSteps = 0x01,          // count, dt
  kTicks = 0x02,          // one frame of ticks × 0.1 ms
  kInput = 0x03,          // an input event in full (against the last value)
  kHost = 0x04,
  kService = 0x05,
  kBreak = 0x06,          // an input frame break, the commonest event
  kSameStepsLong = 0x07,  // count: frames of the last run's dt
  kTouchEndSame = 0x08,   // a touch ends where the last event was, with its id
  kTouchMoveAgain = 0x09, // the last touch moves as far again as its last move
  kEnd = 0x0f,
  kSameSteps = 0x10,      // 0x10..0x2f: 1 to 32 frames of the last run's dt
  kTouchBeginRecent = 0x30,  // 0x30..0x3f: touch 0 begins at one of the last 16 positions
  kTickDelta = 0x40,      // 0x40..0x7f: one frame, ticks = the last frame's ± a 6-bit delta
  kCheckpoint = 0x80,     // 0x80..0xbf: the low 6 bits say which parts changed; 2 bytes each follow
};
inline constexpr uint32_t kSameStepsMax = 32;
inline constexpr size_t kRecentPositions = 16;

/// Strings said once and then named by their index (axes, scenes, placements).
class StringTable {
 public:
  void Write(ByteWriter& w, const std::string& s);
  std::string Read(ByteReader& r);

 private:
  std::vector<std::string> table_;
};

/// The state an encoder and a decoder share about the input so far; both must see the same
/// events in the same order.
class InputCoder {
 public:
  static bool IsInputTag(uint8_t tag);
  void Write(ByteWriter& w, StringTable& strings, const InputEvent& e);
  /// The event that `tag` begins; false with `what` when the bytes cannot be one.
  bool Read(ByteReader& r, StringTable& strings, uint8_t tag, InputEvent& e, const char*& what);

 private:
  void Note(const InputEvent& e);
  int RecentIndex(Vector2 v) const;

  Vector2 lastValue_, lastDelta_;
  int lastId_ = 0;
  std::array<Vector2, kRecentPositions> recent_{};
  size_t recentCount_ = 0;
};

}  // namespace ws::rec
