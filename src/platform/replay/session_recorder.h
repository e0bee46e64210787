// SessionRecorder: records a running engine from the moment it is made. It listens to the
// engine (each Step's dt, scene loads asked for between frames, pause, quit and clock moves
// from the host), to Input (every event fed between frames) and to the services (through
// ServiceJournal), and polls the screen before each frame; every `checkpointEvery` frames it
// adds the game's state hashes. Whatever the game does inside a frame is not recorded: a
// replay does it again.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/event.h"
#include "platform/objects/scene.h"
#include "platform/replay/recording.h"

namespace ws {

class Engine;
class Input;
class Screen;
class ServiceJournal;
struct InputEvent;

struct RecorderOptions {
  /// The game's state, hashed by part; none: checkpoints are not written.
  std::function<StateParts()> stateHash;
  int checkpointEvery = 60;  ///< frames
  /// The recording stops (and ends as cut at its size) past this many bytes; 0: no cap.
  size_t sizeCap = 0;
};

class SessionRecorder {
 public:
  /// `header` says how the run began (the save folder's files included); the recording starts
  /// with the engine as it is now.
  SessionRecorder(Engine& engine, const RecordingHeader& header, RecorderOptions options);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  /// Ends the recording (a last checkpoint first, unless the frame just had one); later calls
  /// keep the first end.
  void Finish(RecordingEnd end);
  bool finished() const { return finished_; }
  RecordingEnd end() const { return end_; }
  /// Writes the recording (finished as it is when still open) to `path` through a temporary
  /// file; false with `why` when it cannot.
  bool Write(const std::filesystem::path& path, std::string& why);
  /// The size of the file the last Write wrote.
  size_t written() const { return written_; }

  const RecordingEncoder& encoder() const { return encoder_; }
  uint64_t frames() const { return encoder_.frames(); }

 private:
  void BeforeStep(float dt);
  void AfterStep();
  void Add(const RecordedItem& item);
  void PollScreen();

  Engine& engine_;
  Screen& screen_;
  Input& input_;
  ServiceJournal& journal_;
  RecorderOptions options_;
  RecordingEncoder encoder_;
  bool finished_ = false;
  RecordingEnd end_ = RecordingEnd::Finished;
  bool checkpointed_ = false;  // the last frame ended with a checkpoint
  size_t written_ = 0;
  RecordedHost shown_;  // the screen as the recording has it
  bool mousePresent_ = false;
  Event<float>::Subscription stepping_;
  Event<>::Subscription stepped_, quitting_;
  Event<bool>::Subscription pausing_;
  Event<int64_t>::Subscription clock_;
  Event<std::string_view, LoadSceneMode>::Subscription loading_;
  Event<const InputEvent&>::Subscription fed_;
};

}  // namespace ws
