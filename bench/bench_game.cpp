// The whole game: the autoplay bot's speed against real time, the peak memory of a 20-train
// run, and the start-up of the headless binary to the first frame of "Main 1".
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

#include "autoplay/autoplay_bot.h"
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

void Autoplay20() {
  std::string error;
  auto c = ws::content::Load(ws::content::DataFolder(), error);
  if (!c) {
    std::printf("bad content: %s\n", error.c_str());
    return;
  }
  ws::content::SetCurrent(std::move(*c));
  const auto dir = std::filesystem::temp_directory_path() / ("whistlestop-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  ws::AutoplayReport report;
  {
    ws::Engine engine;
    engine.SetClock(std::make_unique<ws::FakeClock>(ws::DateTime::FromParts(2026, 3, 1, 10, 0, 0), true));
    engine.Get<ws::DataFolder>().Set(dir);
    engine.Get<ws::Screen>().SetSize(1280, 720);
    ws::scenes::RegisterGameScenes(engine);
    engine.LoadScene("Main 1");
    ws::AutoplayBot bot(engine, 20, 1);
    const auto begin = std::chrono::steady_clock::now();
    // The bot's own share of the run: its work after each frame, beside the frames.
    std::chrono::steady_clock::duration botTime{};
    while (!bot.Done() && engine.time().unscaledTime < 20000) {
      engine.Step(1.0f / 60.0f);
      const auto t0 = std::chrono::steady_clock::now();
      bot.AfterFrame();
      botTime += std::chrono::steady_clock::now() - t0;
    }
    report = bot.Finish();
    report.wall_seconds = Seconds(begin);
    std::printf("autoplay_bot_share: %.1f %% of the run in the bot's AfterFrame (%.2f s of %.2f s)\n",
                100.0 * std::chrono::duration<double>(botTime).count() / report.wall_seconds,
                std::chrono::duration<double>(botTime).count(), report.wall_seconds);
  }
  std::filesystem::remove_all(dir);
  std::printf("%s", report.Summary().c_str());
  ws::bench::Figure("autoplay_trains_completed", report.trains_completed, "trains", ">=", 20);
  ws::bench::Figure("autoplay_speed", report.sim_seconds / report.wall_seconds, "x real time", ">=", 500);
  ws::bench::Figure("peak_rss_mb", report.peak_rss_mb, "MB", "<=", 150);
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
  return 0;
}
