// Recording and replay on the 20-train autoplay of seed 1, through the game's command line:
// how much recording adds to the run's wall time, how fast the recording replays against the
// autoplay itself, and how many bytes a minute of play takes.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "platform/base/log.h"
#include "platform/replay/recording.h"
#include "support/bench_support.h"

namespace {

// Seconds of wall time one run of the game takes; false when it failed.
bool Run(std::vector<std::string> args, double& seconds, std::string& out) {
  args.insert(args.begin(), "whistlestop");
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  std::ostringstream o, e;
  const auto begin = std::chrono::steady_clock::now();
  const int status = ws::app::Main(static_cast<int>(argv.size()), argv.data(), o, e);
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  out = o.str() + e.str();
  return status == 0;
}

}  // namespace

int main() {
  ws::Log::SetEcho(false);
  const auto dir = std::filesystem::temp_directory_path() / ("whistlestop-bench-replay-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "autoplay.wsrec").string();
  // Runs with and without recording take turns, each from an empty save folder; the fastest
  // of each kind is the one least disturbed by the rest of the machine.
  double plain = 1e9, recorded = 1e9, replayed = 1e9;
  std::string out;
  for (int round = 0; round < 5; ++round) {
    for (bool record : {false, true}) {
      const std::string save = (dir / ("save-" + std::to_string(round) + (record ? "r" : "p"))).string();
      std::vector<std::string> args = {"--headless", "--autoplay", "--trains", "20", "--seed", "1", "--save-dir", save};
      if (record) args.insert(args.end(), {"--record", file});
      double s = 0;
      if (!Run(args, s, out)) {
        std::printf("the autoplay failed:\n%s\n", out.c_str());
        return 1;
      }
      (record ? recorded : plain) = std::min(record ? recorded : plain, s);
    }
    double s = 0;
    if (!Run({"--replay", file}, s, out)) {
      std::printf("the replay failed:\n%s\n", out.c_str());
      return 1;
    }
    replayed = std::min(replayed, s);
  }
  std::printf("%s", out.c_str());

  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  const std::optional<ws::Recording> recording = ws::DecodeRecording(bytes.str(), error);
  if (!recording) {
    std::printf("the recording does not read: %s\n", error.c_str());
    return 1;
  }
  double simulated = 0;
  for (const ws::RecordedItem& item : recording->items)
    if (const auto* steps = std::get_if<ws::RecordedSteps>(&item)) simulated += steps->count * static_cast<double>(steps->dt);
  const double size = static_cast<double>(bytes.str().size());
  std::printf("autoplay: %.1f s simulated; %.2f s plain, %.2f s recording, %.2f s replaying; the file %.1f KB\n",
              simulated, plain, recorded, replayed, size / 1024);
  std::filesystem::remove_all(dir);
  ws::bench::Figure("replay_speed_vs_autoplay", plain / replayed, "times the autoplay's speed", ">=", 1);
  ws::bench::Figure("recording_overhead", 100 * (recorded - plain) / plain, "% of the autoplay's wall time", "<=", 2);
  ws::bench::Figure("recording_size", size / 1024 / (simulated / 60), "KB per minute of play", "<=", 1);
  return 0;
}
