#include "app/session.h"

#include <chrono>
#include <filesystem>
#include <ostream>
#include <thread>

#include "app/scenes.h"
#include "app/signals.h"
#include "platform/base/data_folder.h"
#include "platform/base/localization.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/time/clock.h"
#include "platform/services/games_service.h"
#include "platform/services/services.h"
#include "platform/ui/screen.h"
#include "widgets/settings_panel.h"

namespace ws::app {

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
}

Session::Session(const Options& options, bool simulatedClock) : options_(options) {
  if (options_.seed) Random::InitState(*options_.seed);
  engine_ = std::make_unique<Engine>();
  if (simulatedClock) {
    auto clock = std::make_unique<FakeClock>(SystemClock().Now(), /*followFrames=*/true);
    fakeClock_ = clock.get();
    engine_->SetClock(std::move(clock));
  }
  Screen& screen = engine_->Get<Screen>();
  screen.SetSize(options_.width, options_.height);
  const Options::SafeAreaInsets& inset = options_.safeArea;
  screen.SetSafeAreaInsets({inset.left, inset.top, inset.right, inset.bottom});
  if (!options_.saveDir.empty()) engine_->Get<DataFolder>().Set(options_.saveDir);
  // The language named on the command line, else the one the player chose in the settings.
  if (!options_.lang.empty())
    engine_->Get<Localization>().SetLanguage(options_.lang);
  else
    SettingsPanel::ApplySavedLanguage();
  if (options_.refuseSignIn)
    if (auto* local = dynamic_cast<LocalGamesService*>(&engine_->Get<Services>().gamesService())) local->refuseSignIn = true;
  RegisterScenes(*engine_);
  InstallTerminationHandlers();
}

Session::~Session() = default;

bool Session::PrepareDataFolder(std::ostream& err) {
  if (options_.saveDir.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(options_.saveDir, ec);
  if (!std::filesystem::is_directory(options_.saveDir, ec)) {
    err << "whistlestop: cannot use '" << options_.saveDir << "' as the save folder"
        << (ec ? ": " + ec.message() : std::string()) << "\n";
    return false;
  }
  Log::Info("save folder: {}", options_.saveDir);
  return true;
}

bool Session::LoadStartScene(std::ostream& err) {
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
  engine_->LoadScene(name);
  startFrame_ = engine_->time().frameCount;
  startTime_ = engine_->time().unscaledTime;
  return true;
}

bool Session::ShouldStop() {
  if (TerminationRequested() && !engine_->quitRequested()) {
    Log::Info("termination signal: quitting");
    engine_->Quit();
  }
  if (engine_->quitRequested()) return true;
  if (options_.frames && framesRun() >= static_cast<uint64_t>(*options_.frames)) return true;
  if (options_.seconds && secondsRun() + 1e-6 >= *options_.seconds) return true;
  return false;
}

void Session::Finish() { engine_->Quit(); }

uint64_t Session::RunHeadless(const std::function<bool()>& afterFrame, double defaultSpeed) {
  using SteadyClock = std::chrono::steady_clock;
  const double speed = options_.speed.value_or(defaultSpeed);
  const auto begin = SteadyClock::now();
  const uint64_t first = framesRun();
  while (!ShouldStop()) {
    engine_->Step(kFrameSeconds);
    if (afterFrame && !afterFrame()) break;
    if (speed > 0) {
      // Pace against the start, not the previous frame, so sleeps never drift.
      const double gameSeconds = static_cast<double>(framesRun() - first) * kFrameSeconds;
      const auto due = begin + std::chrono::duration_cast<SteadyClock::duration>(
                                   std::chrono::duration<double>(gameSeconds / speed));
      std::this_thread::sleep_until(due);
    }
  }
  return framesRun() - first;
}

}  // namespace ws::app
