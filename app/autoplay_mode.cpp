#include "app/autoplay_mode.h"

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>

#include "app/cli.h"
#include "app/modes.h"
#include "app/output_file.h"
#include "app/session.h"
#include "autoplay/autoplay_run.h"
#include "platform/save/atomic_file.h"
#include "scenes/station_scene.h"

namespace ws::app {
namespace {

class AutoplayMode final : public Mode {
 public:
  std::string_view name() const override { return "autoplay"; }
  void AddOptions(CLI::App& cli) override {
    cli.add_flag("--autoplay", on_, "Let the bot play trains (needs --headless)");
    // A mode added before this one may already own these flags (the front end's tests add a
    // stand-in bot); CLI11 refuses a flag twice.
    if (!cli.get_option_no_throw("--trains"))
      trainsOption_ = cli.add_option("--trains", trains_, "Trains the bot plays, 1 to 100000")
                          ->check(CLI::Validator([](std::string& s) { return CheckNumber(s, 1, 1e5, true, "trains"); }, "", ""));
    if (!cli.get_option_no_throw("--report")) cli.add_option("--report", report_, "Write the bot's JSON report to this file");
  }
  bool Selected(const Options&) const override { return on_; }
  void Validate(const Options& o) const override {
    if (on_ && !o.headless) throw CLI::ValidationError("--autoplay", "needs --headless");
    if (!on_ && trainsOption_ && trainsOption_->count() > 0) throw CLI::ValidationError("--trains", "needs --autoplay");
  }
  int Run(Session& session) override {
    Engine& engine = session.engine();
    // A simulated session saves thousands of times in minutes of wall time; it needs its saves
    // to survive a crash of the game, not of the machine.
    AtomicFile::SetFlushToDisk(false);
    // The bot plays the station itself; the consent and loading screens have no part in it.
    if (!engine.GetActiveScene() || engine.GetActiveScene()->name() != scenes::kStationScene)
      engine.LoadScene(scenes::kStationScene);
    AutoplayRun run(engine, trains_, session.options().seed.value_or(1));
    // A long run shows whether its cost and memory stay flat, a hundred trains at a time.
    run.onStretch = [&](const AutoplayRun::Stretch& s) { session.out() << s.Line(); };
    session.SetFrameSeconds(run.FrameSeconds());
    session.RunHeadless(
        [&] {
          const bool more = run.AfterFrame();
          session.SetFrameSeconds(run.FrameSeconds());
          return more;
        },
        /*defaultSpeed=*/0);
    session.Finish();
    AutoplayReport& r = run.Finish();
    session.out() << r.Summary();
    const std::string failure = run.Failure();
    if (!failure.empty()) session.err() << "whistlestop: autoplay failed: " << failure << "\n";
    std::string why;
    if (!report_.empty() && !WriteOutputFile(report_, r.ToJson() + "\n", why)) {
      session.err() << "whistlestop: cannot write the report to '" << report_ << "': " << why << "\n";
      return 1;
    }
    return failure.empty() ? 0 : 1;
  }

 private:
  bool on_ = false;
  int trains_ = 1;
  std::string report_;
  CLI::Option* trainsOption_ = nullptr;
};

}  // namespace

std::unique_ptr<Mode> MakeAutoplayMode() { return std::make_unique<AutoplayMode>(); }

}  // namespace ws::app
