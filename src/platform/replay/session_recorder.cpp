/*
 * Turns what happens to a running engine into one ordered timeline held by the encoder. The
 * constructor writes the header, then subscribes to the engine, the input and the services, whose
 * callbacks pass their items to Add. Around each frame BeforeStep writes the screen changes and
 * the step itself, and AfterStep adds a checkpoint when one is due. Finish closes the timeline
 * once and lets go of the subscriptions; Write finishes it if need be and puts it on disk.
 */
#include "platform/replay/session_recorder.h"

#include <fstream>
#include <system_error>

#include "platform/input/input.h"
#include "platform/objects/engine.h"
#include "platform/replay/crash_writer.h"
#include "platform/replay/service_journal.h"
#include "platform/ui/screen.h"

namespace ws {

namespace {
RecordedHost ScreenNow(const Screen& s) {
  RecordedHost h;
  h.kind = RecordedHost::Kind::Screen;
  h.width = s.widthPx;
  h.height = s.heightPx;
  h.dpi = s.dpiValue;
  h.safeArea = s.safeAreaPx;
  return h;
}
// Both sides come from the screen, so the other fields of RecordedHost are left out. The floats
// are compared exactly: the slightest change counts as a new screen.
bool SameScreen(const RecordedHost& a, const RecordedHost& b) {
  return a.width == b.width && a.height == b.height && a.dpi == b.dpi && a.safeArea.x == b.safeArea.x &&
         a.safeArea.y == b.safeArea.y && a.safeArea.width == b.safeArea.width && a.safeArea.height == b.safeArea.height;
}
}  // namespace

SessionRecorder::SessionRecorder(Engine& engine, const RecordingHeader& header, RecorderOptions options)
    : engine_(engine),
      screen_(engine.Get<Screen>()),
      input_(engine.Get<Input>()),
      journal_(engine.Get<ServiceJournal>()),
      options_(std::move(options)) {
  // Goes in before any subscription exists, so that no item can come ahead of the header.
  encoder_.Begin(header);
  // The header holds the size and the pointer at the start; anything else about the screen
  // (density, safe area) goes in as a first change when it differs from a plain one.
  shown_.kind = RecordedHost::Kind::Screen;
  shown_.width = header.width;
  shown_.height = header.height;
  shown_.dpi = header.dpi;
  // The whole window: a 1280x720 header gives {0, 0, 1280, 720}. A screen with an inset differs
  // from that, so the first PollScreen writes it before the first step.
  shown_.safeArea = {0, 0, static_cast<float>(header.width), static_cast<float>(header.height)};
  mousePresent_ = header.mousePresent;
  journal_.Start(ServiceJournal::Mode::Record);
  journal_.sink = [this](const RecordedService& a) { Add(a); };
  stepping_ = {engine.stepping, [this](float dt) { BeforeStep(dt); }};
  stepped_ = {engine.stepped, [this] { AfterStep(); }};
  loading_ = {engine.loadingBetweenFrames, [this](std::string_view name, LoadSceneMode mode) {
                RecordedHost h;
                h.kind = RecordedHost::Kind::LoadScene;
                h.scene = std::string(name);
                h.flag = mode == LoadSceneMode::Additive;
                Add(h);
              }};
  clock_ = {engine.clockAdvanced, [this](int64_t micros) {
              // A move made inside a frame is left out, or the replay would apply it twice: once
              // from the game, once from the timeline.
              if (engine_.inFrame()) return;
              RecordedHost h;
              h.kind = RecordedHost::Kind::Clock;
              h.micros = micros;
              Add(h);
            }};
  // Noted as they begin, so that what the services answer meanwhile follows them.
  pausing_ = {engine.pauseBegins, [this](bool paused) {
                if (engine_.inFrame()) return;
                RecordedHost h;
                h.kind = RecordedHost::Kind::Pause;
                h.flag = paused;
                Add(h);
              }};
  quitting_ = {engine.quitBegins, [this] {
                 if (engine_.inFrame()) return;
                 RecordedHost h;
                 h.kind = RecordedHost::Kind::Quit;
                 Add(h);
               }};
  // What the game feeds itself inside a frame comes again in a replay by itself.
  fed_ = {input_.fed, [this](const InputEvent& e) {
            if (!engine_.inFrame()) Add(e);
          }};
}

// Writes nothing: a recording that was never written is lost here. The sink holds `this`, so it
// must be cleared before the recorder goes; the engine has to outlive the recorder for that.
SessionRecorder::~SessionRecorder() {
  CrashWriter::Disarm(this);
  if (ServiceJournal* j = engine_.TryGet<ServiceJournal>()) j->sink = nullptr;
}

// An item after a checkpoint may change the state, so the flag is cleared and Finish will hash
// again. Checkpoints themselves go straight to the encoder and bypass this.
void SessionRecorder::Add(const RecordedItem& item) {
  if (finished_) return;
  encoder_.Add(item);
  checkpointed_ = false;
}

void SessionRecorder::PollScreen() {
  const RecordedHost now = ScreenNow(screen_);
  if (!SameScreen(now, shown_)) {
    shown_ = now;
    Add(now);
  }
  const bool mouse = input_.mousePresent();
  if (mouse != mousePresent_) {
    mousePresent_ = mouse;
    RecordedHost h;
    h.kind = RecordedHost::Kind::MousePresent;
    h.flag = mouse;
    Add(h);
  }
}

// The step is written before the frame runs: changes found now land ahead of it and are replayed
// first, while answers given during the frame land right behind it, where TakeAnswers looks for
// them.
void SessionRecorder::BeforeStep(float dt) {
  if (finished_) return;
  PollScreen();
  journal_.BetweenFrames();
  encoder_.Step(dt);
  checkpointed_ = false;
}

void SessionRecorder::AfterStep() {
  if (finished_) return;
  // With the default of 60, a checkpoint follows frames 60, 120 and so on. The test for a positive
  // interval also keeps the division from being by zero.
  if (options_.stateHash && options_.checkpointEvery > 0 && encoder_.frames() % static_cast<uint64_t>(options_.checkpointEvery) == 0) {
    encoder_.Add(RecordedCheckpoint{options_.stateHash()});
    checkpointed_ = true;
  }
  // Measured on the unpacked timeline and after a whole frame, so the recording ends past the cap
  // by what that frame added.
  if (options_.sizeCap > 0 && encoder_.size() > options_.sizeCap) Finish(RecordingEnd::SizeCap);
}

void SessionRecorder::Finish(RecordingEnd end) {
  if (finished_) return;
  // Covers the frames since the last regular checkpoint: a run ended at frame 130 with an interval
  // of 60 gets one here after the one at 120. It must come before the encoder is finished.
  if (options_.stateHash && !checkpointed_ && encoder_.frames() > 0) encoder_.Add(RecordedCheckpoint{options_.stateHash()});
  encoder_.Finish(end);
  finished_ = true;
  end_ = end;
  CrashWriter::Disarm(this);
  stepping_.Reset();
  stepped_.Reset();
  loading_.Reset();
  pausing_.Reset();
  quitting_.Reset();
  clock_.Reset();
  fed_.Reset();
  if (ServiceJournal* j = engine_.TryGet<ServiceJournal>()) j->sink = nullptr;
}

bool SessionRecorder::Write(const std::filesystem::path& path, std::string& why) {
  if (!finished_) Finish(RecordingEnd::Finished);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const std::filesystem::path tmp = path.string() + ".tmp";
  // Packed, unless the timeline does not shrink (a very short run).
  std::string packed = encoder_.Packed();
  const std::string& bytes = packed.size() < encoder_.size() ? packed : encoder_.bytes();
  written_ = bytes.size();
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, because buffered bytes may fail to reach the file only at this
    // point.
    out.close();
    if (!out) {
      why = "it cannot be written";
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    // The text is taken first, since the remove below overwrites `ec`.
    why = ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace ws
