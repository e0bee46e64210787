/*
 * Plays a recorded session back through the engine and turns the outcome into the process's exit
 * status. Options that contradict the recording are rejected first; then the file is decoded and
 * matched against this build, its saves are laid out in a scratch folder, and the engine is set up
 * from its header before the replayer is made. Frames are stepped by the replayer itself or, in a
 * window, one at a time. Both ways end in the same judgement of the replayer's outcome.
 */
#include "app/replay_mode.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <ostream>
#include <thread>

#include "app/cli.h"
#include "app/frontend.h"
#include "app/modes.h"
#include "app/run_recording.h"
#include "app/session.h"
#include "app/state_hash.h"
#include "platform/base/localization.h"
#include "platform/input/input.h"
#include "platform/replay/folder_image.h"
#include "platform/replay/session_replayer.h"
#include "platform/save/atomic_file.h"
#include "platform/ui/screen.h"

namespace ws::app {
namespace {

// Ends the success line with how the recorded run stopped; an ordinary end adds nothing.
const char* EndWords(RecordingEnd end) {
  switch (end) {
    case RecordingEnd::Crashed: return " (the recorded run crashed there)";
    case RecordingEnd::InvariantBroken: return " (the recorded run broke an invariant)";
    case RecordingEnd::SizeCap: return " (the recording was cut there at its size cap)";
    default: return "";
  }
}

class ReplayMode final : public Mode {
 public:
  std::string_view name() const override { return "replay"; }
  void AddOptions(CLI::App& cli) override {
    cli.add_option("--replay", file_,
                   "Play a recording again (headless, as fast as it goes) and check every state hash; exit 0 when "
                   "all match, 1 at the first difference, 2 when the file cannot be replayed")
        ->type_name("FILE");
    cli.add_flag("--watch", watch_, "With --replay: show the replay in the window at the recorded pace");
  }
  bool Selected(const Options&) const override { return !file_.empty(); }
  // The first test comes before the early return, or --watch alone would pass unnoticed. The chain
  // names one clash, the first in its own order: with --lang and --seed both given, the message
  // says --seed. The seed is an optional, so --seed 0 counts as given.
  void Validate(const Options& o) const override {
    if (watch_ && file_.empty()) throw CLI::ValidationError("--watch", "needs --replay");
    if (file_.empty()) return;
    // The recording says all of these; a different one would not be the same run.
    const char* clash = !o.record.empty()     ? "--record"
                        : !o.saveDir.empty()  ? "--save-dir"
                        : o.seed              ? "--seed"
                        : !o.scene.empty()    ? "--scene"
                        : !o.screenshot.empty() ? "--screenshot"
                        : !o.lang.empty()     ? "--lang"
                                              : nullptr;
    if (clash) throw CLI::ValidationError("--replay", std::string("takes the run's start from its recording; drop ") + clash);
    if (watch_ && o.headless) throw CLI::ValidationError("--watch", "shows a window; drop --headless");
  }
  bool OwnsStart() const override { return true; }

  int Run(Session& session) override {
    std::string why;
    std::optional<std::string> bytes = AtomicFile::Read(file_, &why);
    if (!bytes) return Refuse(session, why.empty() ? "there is no such file" : why);
    std::optional<Recording> recording = DecodeRecording(*bytes, why);
    if (!recording) return Refuse(session, why);
    const RecordingHeader& h = recording->header;
    // Version and content hash must match exactly, and both are compared before the scratch folder
    // is asked for or the engine is changed.
    if (h.gameVersion != WS_VERSION)
      return Refuse(session, fmt::format("it was recorded by version {} of the game; this is version {}", h.gameVersion,
                                         WS_VERSION));
    if (h.contentHash != ContentHash())
      return Refuse(session, fmt::format("it was recorded with other game content (content hash {:016x}; this game's is {:016x})",
                                         h.contentHash, ContentHash()));

    // A replay never touches the player's saves: the recorded ones go into a folder of its own.
    const std::filesystem::path folder = session.UseScratchFolder();
    // An empty folder path short-circuits the write, which then cannot fill in `why`; hence the
    // fallback text.
    if (folder.empty() || !WriteFolderImage(folder, h.saves, why))
      return Refuse(session, "its save folder cannot be laid out: " + (why.empty() ? "no temporary folder" : why));
    if (!session.PrepareDataFolder(session.err())) return 1;
    AtomicFile::SetFlushToDisk(false);  // a copy that goes with the run
    Engine& engine = session.engine();
    Localization& texts = engine.Get<Localization>();
    texts.SetLanguage(texts.HasLanguage(h.language) ? h.language : Localization::kFallback);
    SessionReplayer::PrepareEngine(engine, h);
    // Has to be the hash that RunRecording::Begin gives the recorder, or equal states would
    // compare as different.
    SessionReplayer replayer(engine, *recording, [&engine] { return HashGameState(engine); });

    const auto begin = std::chrono::steady_clock::now();
    if (watch_) {
      // Non-zero means that the window did not open. Closing the window early gives 0 and falls
      // through to the frame count below.
      if (const int status = Watch(session, replayer, h); status != 0) return status;
    } else {
      replayer.Run();
    }
    session.Finish();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const ReplayOutcome& o = replayer.outcome();
    if (!o.matched) {
      session.err() << "whistlestop: '" << file_ << "' replays differently: " << replayer.Describe(StatePartNames()) << "\n";
      return 1;
    }
    session.out() << fmt::format("whistlestop: replayed {} frames of '{}' in {:.2f} s: {}{}\n", o.frames, file_, wall,
                                 replayer.Describe(StatePartNames()), EndWords(recording->end));
    // Matching so far is not enough: if the window is closed after 400 of 1000 recorded frames,
    // the line above reports 400 replayed frames, and the run still exits with 1.
    if (o.frames < recording->frames) {
      session.err() << "whistlestop: the replay stopped at frame " << o.frames << " of " << recording->frames << "\n";
      return 1;
    }
    return 0;
  }

 private:
  int Refuse(Session& session, const std::string& why) {
    session.err() << "whistlestop: cannot replay '" << file_ << "': " << why << "\n";
    return 2;
  }

  int Watch(Session& session, SessionReplayer& replayer, const RecordingHeader& h) {
    FrontendConfig config;
    config.display.width = h.width;
    config.display.height = h.height;
    config.display.title = "Whistlestop (replay)";
    std::string error;
    Engine& engine = session.engine();
    auto frontend = Frontend::Open(engine, config, &error);
    if (!frontend) {
      session.err() << "whistlestop: " << error << " (drop --watch to replay headless)\n";
      return 1;
    }
    // The window has its own size and pointer; the replay keeps the recorded ones.
    Screen& screen = engine.Get<Screen>();
    // Done after Frontend::Open, so that the recorded values replace whatever opening the window
    // has set.
    screen.SetSize(h.width, h.height);
    screen.dpiValue = h.dpi;
    engine.Get<Input>().SetMousePresent(h.mousePresent);
    using Clock = std::chrono::steady_clock;
    // An absolute deadline that grows by each frame's dt, so a slow frame is caught up instead of
    // delaying the rest. With steps of 20 ms the frames are due at 20, 40 and 60 ms; if the second
    // takes until 50 ms, its sleep returns at once and the third still ends at 60.
    auto due = Clock::now();
    while (frontend->PumpEventsWatching()) {
      // Read before StepFrame, while the next step is still the one about to run.
      const float dt = replayer.nextDt();
      if (!replayer.StepFrame()) break;
      frontend->overlay().RecordFrame(dt);
      frontend->Draw();
      frontend->Present();
      due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt));
      std::this_thread::sleep_until(due);
    }
    return 0;
  }

  std::string file_;
  bool watch_ = false;
};

}  // namespace

std::unique_ptr<Mode> MakeReplayMode() { return std::make_unique<ReplayMode>(); }

}  // namespace ws::app
