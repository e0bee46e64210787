// One run of the game: the engine set up from the command line (clock, seed, data folder,
// language, scenes), the start scene, and the frame loop that every mode drives.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/cli.h"
#include "platform/objects/engine.h"
#include "platform/save/save_folder.h"

namespace ws {
class FakeClock;
}

namespace ws::app {

class Session {
 public:
  /// Sets up a fresh engine: seeded randomness, the clock (simulated when `simulatedClock`:
  /// it starts at the local time and then follows the frames), the screen size, the data
  /// folder and language, and every registered scene.
  Session(const Options& options, bool simulatedClock);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Engine& engine() { return *engine_; }
  /// Where the modes print their results and complaints; standard output and error unless set.
  std::ostream& out() { return *out_; }
  std::ostream& err() { return *err_; }
  void SetStreams(std::ostream& out, std::ostream& err) {
    out_ = &out;
    err_ = &err;
  }
  const Options& options() const { return options_; }
  /// Null unless the clock is simulated.
  FakeClock* fakeClock() const { return fakeClock_; }

  /// Makes the data folder (--save-dir or the default), checks that it can be written and
  /// locks it for this run. A folder that cannot be written gets a message on `err` and the
  /// game plays without saving. False, with a message, when another copy of the game runs on
  /// the folder: this one must not start.
  bool PrepareDataFolder(std::ostream& err);
  /// After the run: true when every save was written; else false, with why on `err`.
  bool ProgressKept(std::ostream& err);
  /// Whether --scene (or the first scene of the build list) is there to load; else false, with
  /// a message listing the known scenes on `err`.
  bool StartSceneKnown(std::ostream& err) const;
  /// Loads --scene, or the first scene of the build list. False, with a message listing the
  /// known scenes on `err`, when the name is unknown or there is no scene at all.
  bool LoadStartScene(std::ostream& err);

  /// Whether the run has reached --frames / --seconds, the game asked to quit, or a
  /// termination signal arrived (which quits the engine first, so quit hooks run).
  bool ShouldStop();
  /// Runs the quit hooks once (quit-time saves), whatever ended the run.
  void Finish();

  /// The headless loop: frames of 1/60 s of game time (or what SetFrameSeconds asked for),
  /// paced so that game time runs at --speed times real time (0: as fast as possible; without
  /// --speed, `defaultSpeed`). `afterFrame` runs after each Step and may return false to stop.
  /// Returns the frames run.
  uint64_t RunHeadless(const std::function<bool()>& afterFrame = {}, double defaultSpeed = 1.0);
  /// The length of the frames that follow, in seconds of game time (the engine cuts a longer
  /// one to its maximum); a run that only waits takes longer frames to pass the time quickly.
  void SetFrameSeconds(float seconds) { frameSeconds_ = seconds; }

  uint64_t framesRun() const { return engine_->time().frameCount - startFrame_; }
  double secondsRun() const { return engine_->time().unscaledTime - startTime_; }

 private:
  Options options_;
  std::ostream* out_;
  std::ostream* err_;
  std::unique_ptr<Engine> engine_;
  SaveFolderLock folderLock_;
  FakeClock* fakeClock_ = nullptr;
  uint64_t startFrame_ = 0;
  double startTime_ = 0;
  float frameSeconds_ = 1.0f / 60.0f;
  std::filesystem::path scratch_;  // a run's own save folder, removed with the session
  static std::filesystem::path MakeScratchFolder();
};

}  // namespace ws::app
