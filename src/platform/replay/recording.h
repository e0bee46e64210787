// A recorded session: everything a run needs to be played again bit for bit (the game's
// version and content, the seed, the clock's start, the save folder as it stood, the screen),
// then its timeline: each frame's time step, every input event and host action fed between
// frames, the platform services' answers, and a hash of the game's state every 60 frames.
//
// The file, little-endian with varints:
//   "WSREC" 0x1a, format version (u16), header (versions, hashes, seed, clock, screen,
//   language), the save folder's files, a check of all that (u32);
//   the timeline, as it is (0, then the items) or packed (1, its size, the packed bytes):
//   one tagged item after another (see recording.cpp), ending in an end item (how the run
//   ended, its frame and item counts) and "WSEND".
// A reader refuses a file of another format version, a damaged header, an unknown item, and a
// file cut short, each with a message that says which.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/math.h"
#include "platform/input/input.h"
#include "platform/replay/input_coding.h"

namespace ws {

/// The parts of the game's state a checkpoint hashes, each apart so that a replay can name
/// the part that went astray.
inline constexpr int kStateParts = 6;
using StateParts = std::array<uint16_t, kStateParts>;

/// `count` frames, each stepped with `dt` seconds.
struct RecordedSteps {
  uint32_t count = 1;
  float dt = 0;
};

/// What the front end or the host did to the engine between frames, besides input.
struct RecordedHost {
  enum class Kind : uint8_t { Screen, Pause, Quit, LoadScene, MousePresent, Clock, Count };
  Kind kind = Kind::Quit;
  int width = 0, height = 0;  ///< Screen: pixels
  float dpi = 0;              ///< Screen
  Rect safeArea;              ///< Screen: pixels
  bool flag = false;          ///< Pause: paused; MousePresent: present; LoadScene: additive
  std::string scene;          ///< LoadScene
  int64_t micros = 0;         ///< Clock: how far the clock moved on
};

/// One answer of a platform service, delivered to the game as the service delivered it.
struct RecordedService {
  /// During the game's call `call` (the service's own count of calls), in the service's
  /// per-frame update, or between frames.
  enum class When : uint8_t { InCall, InUpdate, BetweenFrames, Count };
  uint8_t service = 0;  ///< see service_recorder.h
  uint8_t kind = 0;     ///< the callback or the answer, per service
  When when = When::InUpdate;
  uint32_t call = 0;    ///< the call it answers
  std::vector<int64_t> ints;
  std::vector<std::string> texts;
};

/// The state's hashes after the frame it follows.
struct RecordedCheckpoint {
  StateParts parts{};
};

using RecordedItem = std::variant<RecordedSteps, InputEvent, RecordedHost, RecordedService, RecordedCheckpoint>;

enum class RecordingEnd : uint8_t { Finished, Crashed, InvariantBroken, SizeCap, Count };

struct RecordedFile {
  std::string path;  ///< relative to the save folder, '/'-separated, never climbing out of it
  std::string bytes;
};

struct RecordingHeader {
  std::string gameVersion;
  uint64_t contentHash = 0;
  uint32_t seed = 0;
  int64_t clockStartMicros = 0;    ///< DateTime::Micros() of the clock when the run began
  bool clockFollowsSteps = false;  ///< the clock moves by each step's dt (the window); else by frame time
  bool headless = true;
  int width = 1280, height = 720;  ///< the screen at the start, pixels
  float dpi = 96;
  bool mousePresent = false;
  std::string language;
  std::vector<RecordedFile> saves;
};

struct Recording {
  static constexpr uint16_t kFormatVersion = 1;
  RecordingHeader header;
  std::vector<RecordedItem> items;
  RecordingEnd end = RecordingEnd::Finished;
  uint64_t frames = 0;  ///< frames stepped in all
};

/// Incremental encoding, for a recorder that appends as the run goes: equal steps in a row
/// become one item, and what is written so far plus Trailer() is always a whole file.
class RecordingEncoder {
 public:
  void Begin(const RecordingHeader& header);
  void Step(float dt);
  void Steps(uint32_t count, float dt);
  void Add(const RecordedItem& item);
  /// Ends the file; nothing may be added after.
  void Finish(RecordingEnd end);

  /// The bytes so far, without the step run still open, the timeline as it is.
  const std::string& bytes() const { return out_; }
  /// The whole file with its timeline packed (after Finish).
  std::string Packed() const;
  /// The open step run and the end item, encoded into `buf` (64 bytes are enough) without
  /// allocating, so that a fatal-signal handler can complete the file; returns the length.
  size_t Trailer(RecordingEnd end, char* buf, size_t size) const;
  uint64_t frames() const { return frames_; }
  size_t size() const { return out_.size(); }

 private:
  void FlushSteps();
  std::string out_;
  size_t timelineStart_ = 0;
  rec::StringTable strings_;
  rec::InputCoder input_;
  uint32_t runCount_ = 0;
  float runDt_ = 0, lastDt_ = 0;
  bool haveDt_ = false;
  int64_t lastTicks_ = 0;
  StateParts lastParts_{};
  uint64_t frames_ = 0, items_ = 0;
};

std::string EncodeRecording(const Recording& recording);
/// The recording, or nullopt with `error` saying what is wrong with the file.
std::optional<Recording> DecodeRecording(std::string_view bytes, std::string& error);

/// Whether `path` is a plain relative path that stays inside the folder it is relative to.
bool IsSafeRelativePath(std::string_view path);

}  // namespace ws
