// The whole game: the autoplay bot's share and speed against real time, the peak memory of a
// 20-train run, the cost per hundred trains of a 200-train run, and the start-up of the
// headless binary to the first frame of "Main 1".
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "autoplay/autoplay_run.h"
#include "platform/base/data_folder.h"
#include "platform/base/log.h"
#include "platform/objects/engine.h"
#include "platform/time/clock.h"
#include "platform/ui/screen.h"
#include "scenes/content.h"
#include "scenes/front_scenes.h"
#include "support/bench_support.h"

extern char** environ;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A fresh save on the shipped station, played by the bot for `trains` trains.
struct Played {
  ws::AutoplayReport report;
  std::vector<ws::AutoplayRun::Stretch> stretches;
  double botWallSeconds = 0;
  std::string failure;
};
Played Play(int trains) {
  Played out;
  std::string error;
  auto content = ws::content::Load(ws::content::DataFolder(), error);
  if (!content) {
    out.failure = "bad content: " + error;
    std::printf("%s\n", out.failure.c_str());
    return out;
  }
  ws::content::SetCurrent(std::move(*content));
  const auto dir = std::filesystem::temp_directory_path() / ("whistlestop-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  {
    ws::Engine engine;
    engine.SetClock(std::make_unique<ws::FakeClock>(ws::DateTime::FromParts(2026, 3, 1, 10, 0, 0), true));
    engine.Get<ws::DataFolder>().Set(dir);
    engine.Get<ws::Screen>().SetSize(1280, 720);
    ws::scenes::RegisterGameScenes(engine);
    engine.LoadScene("Main 1");
    ws::AutoplayRun run(engine, trains, 1);
    run.onStretch = [&](const ws::AutoplayRun::Stretch& s) { out.stretches.push_back(s); };
    do engine.Step(run.FrameSeconds());
    while (run.AfterFrame());
    out.report = run.Finish();
    out.botWallSeconds = run.botWallSeconds();
    out.failure = run.Failure();
  }
  std::filesystem::remove_all(dir);
  if (!out.failure.empty()) std::printf("autoplay failed: %s\n", out.failure.c_str());
  return out;
}

// Twenty trains, all on the tickets of a new game: the bot's share and the speed of play.
void Autoplay20() {
  const Played p = Play(20);
  if (p.report.wall_seconds <= 0) return;
  const ws::AutoplayReport& r = p.report;
  std::printf("%s", r.Summary().c_str());
  // The bot's own share of the run: its work after each frame, beside the frames.
  std::printf("the bot's turns: %.2f s of %.2f s\n", p.botWallSeconds, r.wall_seconds);
  ws::bench::Figure("autoplay_bot_share", 100.0 * p.botWallSeconds / r.wall_seconds, "%", "<=", 25);
  ws::bench::Figure("autoplay_trains_completed", r.trains_completed, "trains", ">=", 20);
  // Played time only: a wait for a ticket passes in long frames and would flatter the figure.
  double playSim = 0, playWall = 0;
  for (const ws::AutoplayRun::Stretch& s : p.stretches) {
    playSim += s.playSimSeconds;
    playWall += s.playWallSeconds;
  }
  ws::bench::Figure("autoplay_speed", playWall > 0 ? playSim / playWall : 0, "x real time", ">=", 1500);
  ws::bench::Figure("peak_rss_mb", r.peak_rss_mb, "MB", "<=", 150);
}

// Two hundred trains: past the first twenty every train waits for its ticket. The cost of
// play per hundred trains should stay flat; the waits are shown beside it.
void Autoplay200() {
  const Played p = Play(200);
  if (p.report.wall_seconds <= 0) return;
  std::printf("%s", p.report.Summary().c_str());
  for (const ws::AutoplayRun::Stretch& s : p.stretches) std::printf("%s", s.Line().c_str());
  ws::bench::Figure("autoplay200_trains_completed", p.report.trains_completed, "trains", ">=", 200);
  if (p.stretches.size() < 2 || p.stretches[0].playWallSeconds <= 0) return;
  const ws::AutoplayRun::Stretch& first = p.stretches[0];
  const ws::AutoplayRun::Stretch& second = p.stretches[1];
  ws::bench::Figure("autoplay200_play_speed_1_100", first.playSimSeconds / first.playWallSeconds, "x real time", ">=", 1500);
  ws::bench::Figure("autoplay200_play_speed_101_200", second.playSimSeconds / second.playWallSeconds, "x real time", ">=",
                    1500);
  ws::bench::Figure("autoplay200_cost_growth", second.playWallSeconds / first.playWallSeconds,
                    "x (wall s of play, trains 101-200 over 1-100)", "<=", 1.2);
}

void StartUp() {
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "whistlestop";
  if (!std::filesystem::exists(exe)) {
    std::printf("start-up: %s not built\n", exe.c_str());
    return;
  }
  const auto dir = std::filesystem::temp_directory_path() / ("whistlestop-bench-start-" + std::to_string(getpid()));
  const std::string exePath = exe.string(), saveDir = dir.string();
  std::vector<std::string> args = {exePath, "--headless", "--scene", "Main 1", "--frames", "1", "--speed", "0",
                                   "--save-dir", saveDir};
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, exePath.c_str(), &actions, nullptr, argv.data(), environ) != 0) break;
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    best = std::min(best, Seconds(begin));
  }
  std::filesystem::remove_all(dir);
  ws::bench::Figure("startup_to_main1_ms", best * 1000, "ms", "<=", 300);
}

}  // namespace

int main() {
  ws::Log::SetEcho(false);
  StartUp();
  Autoplay20();
  Autoplay200();
  return 0;
}
