// The recording of one run of the game: begun before its start scene loads, written when the
// run ends (as broken, when a mode saw an invariant break), and completed by the crash writer
// when the process dies. `--record FILE` asks for one anywhere; the window keeps one by
// default as recordings/last-session.wsrec in the save folder (the one before it as
// last-session.1.wsrec), cut at kLastSessionCap bytes.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/replay/session_recorder.h"

namespace ws::app {

class Session;

/// The header of a recording that starts now: the version, the content's hash, the seed
/// (drawn now and applied when the run has none), the clock, the screen, the language and the
/// save folder's files.
RecordingHeader HeaderForRun(Session& session, std::string& warning);
/// The hash of the game's content files, computed once.
uint64_t ContentHash();

class RunRecording {
 public:
  static constexpr size_t kLastSessionCap = 8u << 20;
  static constexpr const char* kLastSession = "last-session.wsrec";

  /// Null when the run records nothing (not the window, no --record).
  static std::unique_ptr<RunRecording> Begin(Session& session, bool window, std::ostream& err);
  /// Writes the recording; says where on `out` when --record asked for it, on `err` when the
  /// run broke an invariant. False when it could not be written.
  bool End(std::ostream& out, std::ostream& err);

  const std::filesystem::path& path() const { return path_; }
  SessionRecorder& recorder() { return *recorder_; }

 private:
  RunRecording() = default;
  Session* session_ = nullptr;
  std::filesystem::path path_;
  bool asked_ = false;  // --record, not the window's default
  std::unique_ptr<SessionRecorder> recorder_;
};

}  // namespace ws::app
