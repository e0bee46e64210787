/*
 * Captures the conditions a run starts from, keeps a recorder on the engine while it runs, and
 * writes the file when it ends. Begin chooses the path, builds the header, makes the recorder from
 * it and arms the crash writer; End closes the recorder and then writes it. Building the header is
 * not a plain read: it also restarts the random numbers from the recorded seed, so it belongs
 * before anything in the run draws one.
 */
#include "app/run_recording.h"

#include <fmt/format.h>

#include <ostream>
#include <random>
#include <system_error>

#include "app/session.h"
#include "app/state_hash.h"
#include "platform/base/data_folder.h"
#include "platform/base/localization.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/replay/crash_writer.h"
#include "platform/replay/folder_image.h"
#include "platform/ui/screen.h"
#include "scenes/content.h"

namespace ws::app {

namespace {
// A save folder bigger than this is not the game's; the recording keeps what fits.
constexpr uint64_t kSaveImageCap = 64ull << 20;
}  // namespace

// The static keeps the first result, so content files edited while the process runs do not change
// the hash.
uint64_t ContentHash() {
  static const uint64_t hash = HashFolder(content::DataFolder());
  return hash;
}

RecordingHeader HeaderForRun(Session& session, std::string& warning) {
  Engine& engine = session.engine();
  RecordingHeader h;
  h.gameVersion = WS_VERSION;
  h.contentHash = ContentHash();
  // A run without --seed still has one: drawn here, so that the recording can name it.
  h.seed = session.options().seed.value_or(std::random_device{}());
  // Applies the very seed the header names; numbers drawn before this call do not come from it.
  Random::BeginRun(h.seed);
  h.clockStartMicros = engine.clock().Now().Micros();
  h.clockFollowsSteps = session.fakeClock() && !session.options().headless && session.options().screenshot.empty();
  h.headless = engine.headless;
  const Screen& screen = engine.Get<Screen>();
  h.width = screen.widthPx;
  h.height = screen.heightPx;
  h.dpi = screen.dpiValue;
  h.mousePresent = Input::mousePresent();
  h.language = engine.Get<Localization>().language();
  h.saves = ReadFolderImage(engine.Get<DataFolder>().path(), kSaveImageCap, warning);
  return h;
}

// --record wins over the window's default: its file goes to the path asked for, without the size
// cap set here and without moving an earlier recording aside.
std::unique_ptr<RunRecording> RunRecording::Begin(Session& session, bool window, std::ostream& err) {
  const std::string& asked = session.options().record;
  if (asked.empty() && !window) return nullptr;
  std::unique_ptr<RunRecording> r(new RunRecording());
  r->session_ = &session;
  r->asked_ = !asked.empty();
  RecorderOptions options;
  // Holds the engine by reference, and session_ is a plain pointer, so the session must outlive
  // the recording.
  options.stateHash = [&engine = session.engine()] { return HashGameState(engine); };
  if (r->asked_) {
    r->path_ = asked;
  } else {
    const std::filesystem::path folder = session.engine().Get<DataFolder>().path() / kRecordingsFolder;
    r->path_ = folder / kLastSession;
    options.sizeCap = kLastSessionCap;
    // The session before this one stays too, in case this one is opened in its place.
    std::error_code ec;
    // The error_code overloads keep a failure here from throwing, so the run starts even if the
    // folder or the rename fails. The rename replaces an older last-session.1.wsrec.
    std::filesystem::create_directories(folder, ec);
    if (std::filesystem::exists(r->path_, ec)) std::filesystem::rename(r->path_, folder / "last-session.1.wsrec", ec);
  }
  std::string warning;
  RecordingHeader header = HeaderForRun(session, warning);
  if (!warning.empty()) err << "whistlestop: " << warning << "\n";
  r->recorder_ = std::make_unique<SessionRecorder>(session.engine(), header, std::move(options));
  // Needs the finished recorder and the final path. The recorder sits on the heap, so its address
  // stays the same when `r` is returned.
  CrashWriter::Arm(*r->recorder_, r->path_);
  return r;
}

bool RunRecording::End(std::ostream& out, std::ostream& err) {
  const bool broken = !session_->invariantBreak().empty();
  recorder_->Finish(broken ? RecordingEnd::InvariantBroken : RecordingEnd::Finished);
  std::string why;
  if (!recorder_->Write(path_, why)) {
    err << "whistlestop: the recording cannot be written to '" << path_.string() << "': " << why << "\n";
    return false;
  }
  const double kb = static_cast<double>(recorder_->written()) / 1024.0;
  if (broken)
    err << "whistlestop: an invariant broke (" << session_->invariantBreak() << "); the recording of this run is in "
        << path_.string() << "\n";
  // The recorder is asked for its end, since it can be SizeCap whatever reason was passed to
  // Finish above.
  if (asked_)
    out << fmt::format("whistlestop: recorded {} frames to {} ({:.1f} KB){}\n", recorder_->frames(), path_.string(), kb,
                       recorder_->end() == RecordingEnd::SizeCap ? ", cut at its size cap" : "");
  else
    Log::Info("recorded {} frames to {} ({:.1f} KB)", recorder_->frames(), path_.string(), kb);
  return true;
}

}  // namespace ws::app
