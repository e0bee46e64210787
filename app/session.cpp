/*
 * Sets up one engine for a run and drives it frame by frame. The constructor chooses the save
 * folder and registers the scenes but loads none; PrepareDataFolder then locks that folder, and
 * LoadStartScene loads a scene and marks the frame and time from which the run is measured.
 * RunHeadless steps the engine until ShouldStop, which folds signals, quit requests and both
 * limits into one answer. After Finish, ProgressKept tells whether the saves were written.
 */
#include "app/session.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <thread>

#include "app/scenes.h"
#include "app/signals.h"
#include "platform/base/data_folder.h"
#include "platform/base/localization.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/save/save_store.h"
#include "platform/time/clock.h"
#include "platform/services/games_service.h"
#include "platform/services/services.h"
#include "platform/ui/screen.h"
#include "widgets/settings_panel.h"

namespace ws::app {

Session::Session(const Options& options, bool simulatedClock) : options_(options), out_(&std::cout), err_(&std::cerr) {
  // Seeded before the engine exists, so any draws made during the set-up below follow the seed
  // too.
  if (options_.seed) Random::InitState(*options_.seed);
  engine_ = std::make_unique<Engine>();
  if (simulatedClock) {
    auto clock = std::make_unique<FakeClock>(SystemClock().Now(), /*followFrames=*/true);
    // The engine takes ownership on the next line; this plain pointer stays usable only while the
    // engine keeps that clock.
    fakeClock_ = clock.get();
    engine_->SetClock(std::move(clock));
  }
  Screen& screen = engine_->Get<Screen>();
  screen.SetSize(options_.width, options_.height);
  const Options::SafeAreaInsets& inset = options_.safeArea;
  screen.SetSafeAreaInsets({inset.left, inset.top, inset.right, inset.bottom});
  // A named save folder wins over the scratch one: with both options given, no scratch folder is
  // made and the destructor deletes nothing.
  if (!options_.saveDir.empty()) {
    engine_->Get<DataFolder>().Set(options_.saveDir);
  } else if (!options_.screenshot.empty()) {
    // A picture of the game must not play on the player's own saves.
    scratch_ = MakeScratchFolder();
    if (!scratch_.empty()) engine_->Get<DataFolder>().Set(scratch_);
  }
  // The language named on the command line, else the one the player chose in the settings.
  if (!options_.lang.empty()) {
    Localization& texts = engine_->Get<Localization>();
    if (texts.HasLanguage(options_.lang)) {
      texts.SetLanguage(options_.lang);
    } else {
      Log::Warning("there are no texts in '{}': playing in English", options_.lang);
      texts.SetLanguage(Localization::kFallback);
    }
  } else {
    SettingsPanel::ApplySavedLanguage();
  }
  if (options_.refuseSignIn)
    if (auto* local = dynamic_cast<LocalGamesService*>(&engine_->Get<Services>().gamesService())) local->refuseSignIn = true;
  RegisterScenes(*engine_);
  InstallTerminationHandlers();
}

Session::~Session() {
  // The engine goes first, so that nothing in it can still use the scratch folder when that is
  // removed.
  engine_.reset();
  if (!scratch_.empty()) {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which would end the program from
    // inside a destructor.
    std::filesystem::remove_all(scratch_, ec);
  }
}

std::filesystem::path Session::MakeScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "whistlestop-run-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so on success `pattern` holds the real folder's path.
  if (!mkdtemp(pattern.data())) {
    Log::Warning("no temporary folder for this run's saves: {}", std::strerror(errno));
    return {};
  }
  return pattern;
}

bool Session::PrepareDataFolder(std::ostream& err) {
  const std::filesystem::path folder = engine_->Get<DataFolder>().path();
  std::string why;
  switch (folderLock_.Acquire(folder, why)) {
    case SaveFolderLock::Result::Locked:
      Log::Info("save folder: {}", folder.string());
      return true;
    case SaveFolderLock::Result::InUse:
      err << "whistlestop: another copy of the game is running on the save folder '" << folder.string()
          << "'; close it first, or give this one another --save-dir\n";
      return false;
    // Unlike InUse this does not stop the run: saving is switched off below and the result is
    // still true.
    case SaveFolderLock::Result::NotWritable:
      break;
  }
  err << "whistlestop: the save folder '" << folder.string() << "' cannot be written (" << why
      << "); the game plays, but nothing is saved\n";
  SaveStore::Of(*engine_).StopSaving("the save folder '" + folder.string() + "' cannot be written (" + why + ")");
  return true;
}

bool Session::ProgressKept(std::ostream& err) {
  const SaveStore* store = engine_->TryGet<SaveStore>();
  // A run that never made a store had nothing to lose and counts as kept.
  if (!store || store->problem().empty()) return true;
  err << "whistlestop: progress was not saved: " << store->problem() << "\n";
  return false;
}

bool Session::StartSceneKnown(std::ostream& err) const {
  if (engine_->buildListSize() == 0) {
    err << "whistlestop: this build has no scene to start\n";
    return false;
  }
  std::string name = options_.scene.empty() ? std::string(engine_->SceneNameAt(0)) : options_.scene;
  if (engine_->BuildIndexOf(name) < 0) {
    err << "whistlestop: there is no scene called '" << name << "'; the scenes are:";
    for (int i = 0; i < engine_->buildListSize(); ++i) err << (i ? ", \"" : " \"") << engine_->SceneNameAt(i) << '"';
    err << "\n";
    return false;
  }
  return true;
}

bool Session::LoadStartScene(std::ostream& err) {
  if (!StartSceneKnown(err)) return false;
  engine_->LoadScene(options_.scene.empty() ? std::string(engine_->SceneNameAt(0)) : options_.scene);
  // framesRun and secondsRun subtract these marks: loaded at frame 3, the run counts 60 frames at
  // frame 63.
  startFrame_ = engine_->time().frameCount;
  startTime_ = engine_->time().unscaledTime;
  return true;
}

bool Session::ShouldStop() {
  // The signal's flag stays set, so the second test keeps later calls from quitting again.
  if (TerminationRequested() && !engine_->quitRequested()) {
    Log::Info("termination signal: quitting");
    engine_->Quit();
  }
  if (engine_->quitRequested()) return true;
  if (options_.frames && framesRun() >= static_cast<uint64_t>(*options_.frames)) return true;
  // Summed frame lengths can land just under the limit; the slack lets 1.9999995 pass for 2
  // seconds instead of costing another frame.
  if (options_.seconds && secondsRun() + 1e-6 >= *options_.seconds) return true;
  return false;
}

void Session::Finish() { engine_->Quit(); }

uint64_t Session::RunHeadless(const std::function<bool()>& afterFrame, double defaultSpeed) {
  using SteadyClock = std::chrono::steady_clock;
  const double speed = options_.speed.value_or(defaultSpeed);
  const auto begin = SteadyClock::now();
  // Marks of this call's own, so a second call on the same session paces and counts from its own
  // start.
  const uint64_t first = framesRun();
  const double firstSecond = secondsRun();
  while (!ShouldStop()) {
    engine_->Step(frameSeconds_);
    if (afterFrame && !afterFrame()) break;
    if (speed > 0) {
      // Pace against the start, not the previous frame, so sleeps never drift.
      const double gameSeconds = secondsRun() - firstSecond;
      // At speed 2, 3 game seconds are due 1.5 real seconds after `begin`. A late frame finds its
      // time already past and does not sleep, so the loop catches up.
      const auto due = begin + std::chrono::duration_cast<SteadyClock::duration>(
                                   std::chrono::duration<double>(gameSeconds / speed));
      std::this_thread::sleep_until(due);
    }
  }
  return framesRun() - first;
}

}  // namespace ws::app
