// SessionReplayer: plays a recording's timeline into an engine set up as the recording's
// header says (see PrepareEngine): before each frame what was fed between frames (input, host
// actions, services' answers), the frame with its recorded dt, then the comparison of the
// game's state hashes with the recorded ones.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/replay/recording.h"

namespace ws {

class Engine;
class FakeClock;

struct ReplayOutcome {
  bool matched = true;           ///< every checkpoint so far matched
  uint64_t frames = 0;           ///< frames replayed
  uint64_t checkpoints = 0;      ///< checkpoints compared
  uint64_t firstDifference = 0;  ///< the frame of the first checkpoint that differed
  uint8_t differingParts = 0;    ///< bit i: part i differed there
  uint64_t lastInputBefore = 0;  ///< the frame of the last input fed before that checkpoint
  std::vector<std::string> scenes;  ///< the scenes loaded there
};

class SessionReplayer {
 public:
  /// The engine must already be prepared; `stateHash` hashes its state as the recorder did.
  SessionReplayer(Engine& engine, const Recording& recording, std::function<StateParts()> stateHash);
  ~SessionReplayer();
  SessionReplayer(const SessionReplayer&) = delete;
  SessionReplayer& operator=(const SessionReplayer&) = delete;

  /// Applies the recording's start to a fresh engine: the seed, a simulated clock from the
  /// recorded start, the screen, the pointer and the services' replay. The save folder and the
  /// language are the caller's (they need files and tables).
  static void PrepareEngine(Engine& engine, const RecordingHeader& header);

  /// Feeds what is due and runs the next frame, then compares any checkpoint that follows it;
  /// false once the timeline is over (what follows the last frame applied too).
  bool StepFrame();
  /// Runs to the end, or to the first difference when `stopAtDifference`.
  const ReplayOutcome& Run(bool stopAtDifference = true);
  const ReplayOutcome& outcome() const { return outcome_; }
  bool done() const { return next_ >= recording_.items.size() && left_ == 0; }
  /// The dt of the frame StepFrame runs next (0 when none is left).
  float nextDt() const;

  /// Where it first differed: the frame, the parts, the last input before it and the scenes
  /// then loaded.
  std::string Describe(const std::vector<std::string>& partNames) const;

 private:
  void Apply(const RecordedItem& item);
  void TakeAnswers();

  Engine& engine_;
  const Recording& recording_;
  std::function<StateParts()> stateHash_;
  FakeClock* steppedClock_ = nullptr;
  size_t next_ = 0;      // the next item
  uint32_t left_ = 0;    // frames left of the current run of steps
  float dt_ = 0;
  uint64_t lastInput_ = 0;
  ReplayOutcome outcome_;
};

}  // namespace ws
