#include "app/autoplay_mode.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/balance_pictures.h"
#include "app/cli.h"
#include "app/modes.h"
#include "app/output_file.h"
#include "app/session.h"
#include "autoplay/autoplay_run.h"
#include "autoplay/balance_log.h"
#include "autoplay/balance_report.h"
#include "platform/save/atomic_file.h"
#include "scenes/content.h"
#include "scenes/station_scene.h"
#include "station/train_upgrade.h"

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
    if (!cli.get_option_no_throw("--mistake-rate"))
      mistakeOption_ = cli.add_option("--mistake-rate", mistakeRate_,
                                      "Share of minigame moves the bot gets wrong, 0 to 1 (default 0.2): its skill")
                           ->type_name("R")
                           ->check(CLI::Validator([](std::string& s) { return CheckNumber(s, 0, 1, false); }, "", ""));
    if (!cli.get_option_no_throw("--balance-report"))
      balanceOption_ =
          cli.add_option("--balance-report", balanceDir_,
                         "Write balance.json and the pictures of the run's economy into this folder (created if missing)")
              ->type_name("DIR")
              ->check([](const std::string& dir) -> std::string {
                std::error_code ec;
                if (dir.empty()) return "the balance report's folder must not be empty";
                if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
                  return "'" + dir + "' exists and is not a folder";
                return {};
              });
  }
  bool Selected(const Options&) const override { return on_; }
  void Validate(const Options& o) const override {
    if (on_ && !o.headless) throw CLI::ValidationError("--autoplay", "needs --headless");
    if (!on_ && trainsOption_ && trainsOption_->count() > 0) throw CLI::ValidationError("--trains", "needs --autoplay");
    for (CLI::Option* option : {mistakeOption_, balanceOption_})
      if (!on_ && option && option->count() > 0) throw CLI::ValidationError(option->get_name(), "needs --autoplay");
  }
  int Run(Session& session) override {
    Engine& engine = session.engine();
    // A simulated session saves thousands of times in minutes of wall time; it needs its saves
    // to survive a crash of the game, not of the machine.
    AtomicFile::SetFlushToDisk(false);
    // The bot plays the station itself; the consent and loading screens have no part in it.
    if (!engine.GetActiveScene() || engine.GetActiveScene()->name() != scenes::kStationScene)
      engine.LoadScene(scenes::kStationScene);
    // The balance report's folder, made before the run so that a bad one costs no play.
    std::error_code ec;
    if (!balanceDir_.empty() && !std::filesystem::create_directories(balanceDir_, ec) && ec) {
      session.err() << "whistlestop: cannot make the balance report's folder '" << balanceDir_ << "': " << ec.message()
                    << "\n";
      return 1;
    }
    AutoplayRun run(engine, trains_, session.options().seed.value_or(1));
    run.bot().mistakeRate = mistakeRate_;
    // Only a run asked for the balance report pays for watching the economy every frame.
    std::optional<BalanceLog> balance;
    if (!balanceDir_.empty()) balance.emplace(engine);
    // A long run shows whether its cost and memory stay flat, a hundred trains at a time.
    run.onStretch = [&](const AutoplayRun::Stretch& s) { session.out() << s.Line(); };
    session.SetFrameSeconds(run.FrameSeconds());
    session.RunHeadless(
        [&] {
          const bool more = run.AfterFrame();
          if (balance) balance->AfterFrame();
          session.SetFrameSeconds(run.FrameSeconds());
          return more;
        },
        /*defaultSpeed=*/0);
    session.Finish();
    AutoplayReport& r = run.Finish();
    if (!r.invariant_violations.empty()) session.NoteInvariantBreak(r.invariant_violations.front());
    session.out() << r.Summary();
    const std::string failure = run.Failure();
    if (!failure.empty()) session.err() << "whistlestop: autoplay failed: " << failure << "\n";
    std::string why;
    if (!report_.empty() && !WriteOutputFile(report_, r.ToJson() + "\n", why)) {
      session.err() << "whistlestop: cannot write the report to '" << report_ << "': " << why << "\n";
      return 1;
    }
    if (balance && !WriteBalance(session, *balance, r)) return 1;
    return failure.empty() ? 0 : 1;
  }

 private:
  // balance.json and its pictures; the pacing figures on standard output.
  bool WriteBalance(Session& session, const BalanceLog& log, const AutoplayReport& r) const {
    const content::Pacing& pacing = content::Current().station.pacing;
    const BalanceTargets targets{.firstHireAfterMinutes = pacing.firstHireAfterMinutes,
                                 .firstHireByMinutes = pacing.firstHireByMinutes,
                                 .lastDecorationAfterHours = pacing.lastDecorationAfterHours,
                                 .mostTrainsWithNothingAffordable = pacing.mostTrainsWithNothingAffordable,
                                 .everyMinigamePlayedByHours = pacing.everyMinigamePlayedByHours,
                                 .topTrainLevel = TrainUpgrade::kTopLevel};
    const BalanceReport report = MakeBalanceReport(log, r, targets, mistakeRate_);
    const std::filesystem::path dir(balanceDir_);
    std::string why;
    if (!WriteOutputFile((dir / "balance.json").string(), report.ToJson() + "\n", why)) {
      session.err() << "whistlestop: cannot write the balance report to '" << balanceDir_ << "': " << why << "\n";
      return false;
    }
    std::vector<std::string> pictures;
    if (!WriteBalancePictures(report, dir, pictures, why)) {
      session.err() << "whistlestop: cannot draw the balance report's pictures in '" << balanceDir_ << "': " << why << "\n";
      return false;
    }
    session.out() << "balance: wrote " << (dir / "balance.json").string() << " and " << pictures.size() << " pictures\n"
                  << report.Lines();
    return true;
  }

  bool on_ = false;
  int trains_ = 1;
  float mistakeRate_ = 0.2f;
  std::string report_;
  std::string balanceDir_;
  CLI::Option* trainsOption_ = nullptr;
  CLI::Option* mistakeOption_ = nullptr;
  CLI::Option* balanceOption_ = nullptr;
};

}  // namespace

std::unique_ptr<Mode> MakeAutoplayMode() { return std::make_unique<AutoplayMode>(); }

}  // namespace ws::app
