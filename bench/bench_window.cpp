// The game in a real window on a virtual X display (Xvfb, no GPU): the CPU time of a station
// frame on the main thread and over all threads, and the resident memory, read from /proc.
//
// Each measurement is a pair of runs of the game on "Main 1", one of kShort frames and one of
// kLong; the difference between the two is kLong - kShort frames of the station, without the
// start-up. Medians of kPairs pairs. Then one pair with the accelerated renderer forced (an
// OpenGL that draws on the CPU here), for comparison.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/bench_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kShort = 60, kLong = 420, kPairs = 3;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return {};
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, const std::string& log) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> argv, envp;
  std::vector<std::string> a = args;
  for (auto& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

/// A virtual X display of its own, stopped with the object.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) {
      error_ = "Xvfb is not installed (scripts/setup installs it)";
      return;
    }
    for (int n = 150; n < 250 && number_ < 0; ++n)
      if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) && !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        number_ = n;
    if (number_ < 0) {
      error_ = "no free display number";
      return;
    }
    pid_ = Spawn({xvfb, name(), "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {}, "/dev/null");
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number_);
    for (int i = 0; i < 100 && pid_ > 0 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (pid_ <= 0 || !fs::exists(socket)) error_ = "Xvfb did not start";
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::string name() const { return ":" + std::to_string(number_); }
  const std::string& error() const { return error_; }

 private:
  int number_ = -1;
  pid_t pid_ = -1;
  std::string error_;
};

struct Run {
  bool ok = false;
  double mainMs = 0, allMs = 0;  // CPU time of the main thread, of every thread
  double wallS = 0;
  double peakRssMb = 0;
  int maxThreads = 0;
  std::string display;  // the game's "display:" log line
};

/// A thread's time on the CPU: nanoseconds from its schedstat where the kernel keeps them,
/// else the clock ticks of user and system time in its stat line.
double ThreadCpuMs(const std::string& task) {
  std::ifstream sched(task + "/schedstat");
  double ns = 0;
  if (sched >> ns) return ns / 1e6;
  std::ifstream in(task + "/stat");
  std::string line;
  std::getline(in, line);
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(line.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void ReadStatus(pid_t pid, Run& r) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  double value = 0;
  while (in >> key) {
    if (key == "VmHWM:" && in >> value) r.peakRssMb = std::max(r.peakRssMb, value / 1024.0);
    if (key == "Threads:" && in >> value) r.maxThreads = std::max(r.maxThreads, static_cast<int>(value));
  }
}

Run RunGame(const std::string& exe, const VirtualDisplay& x, int frames, const std::string& renderer) {
  Run r;
  const fs::path dir = fs::temp_directory_path() / ("whistlestop-bench-window-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  const std::string log = (dir / "game.log").string();
  std::vector<std::string> args = {exe, "--scene", "Main 1", "--frames", std::to_string(frames), "--save-dir",
                                   (dir / "save").string()};
  if (!renderer.empty()) args.insert(args.end(), {"--renderer", renderer});
  const auto begin = Clock::now();
  const pid_t pid = Spawn(args, {"DISPLAY=" + x.name(), "SDL_AUDIODRIVER=dummy"}, log);
  if (pid <= 0) return r;
  // Memory and threads while it runs; the CPU times once it has exited, before it is reaped
  // (the main thread's own time is in its /proc entry until then).
  siginfo_t info{};
  for (;;) {
    info.si_pid = 0;
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) break;
    ReadStatus(pid, r);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  r.wallS = std::chrono::duration<double>(Clock::now() - begin).count();
  r.mainMs = ThreadCpuMs("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid));
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  r.allMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.find("display:") != std::string::npos) r.display = line;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && r.mainMs >= 0;
  fs::remove_all(dir);
  return r;
}

struct Pair {
  bool ok = false;
  double mainMs = 0, allMs = 0, fps = 0, peakRssMb = 0;
  int threads = 0;
  std::string display;
};

Pair MeasurePair(const std::string& exe, const VirtualDisplay& x, const std::string& renderer) {
  const Run a = RunGame(exe, x, kShort, renderer), b = RunGame(exe, x, kLong, renderer);
  Pair p;
  p.ok = a.ok && b.ok;
  const double frames = kLong - kShort;
  p.mainMs = (b.mainMs - a.mainMs) / frames;
  p.allMs = (b.allMs - a.allMs) / frames;
  p.fps = b.wallS > a.wallS ? frames / (b.wallS - a.wallS) : 0;
  p.peakRssMb = b.peakRssMb;
  p.threads = b.maxThreads;
  p.display = b.display;
  return p;
}

}  // namespace

int main() {
  const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path() / "whistlestop";
  if (!fs::exists(exe)) {
    std::printf("window: %s not built; not measured\n", exe.c_str());
    return 1;
  }
  VirtualDisplay x;
  if (!x.error().empty()) {
    std::printf("window: %s; not measured\n", x.error().c_str());
    return 1;
  }
  std::vector<double> main, all, rss;
  Pair last;
  for (int i = 0; i < kPairs; ++i) {
    Pair p = MeasurePair(exe.string(), x, "");
    if (!p.ok) {
      std::printf("window: a run of the game failed (%s)\n", p.display.c_str());
      return 1;
    }
    main.push_back(p.mainMs);
    all.push_back(p.allMs);
    rss.push_back(p.peakRssMb);
    last = p;
  }
  std::printf("window: %s\n", last.display.c_str());
  std::printf("window: %d threads at most, %.1f frames a second (medians of %d pairs of runs, %d frames apart)\n",
              last.threads, last.fps, kPairs, kLong - kShort);
  const Pair gl = MeasurePair(exe.string(), x, "accelerated");
  if (gl.ok)
    std::printf("window_accelerated_forced: main thread %.2f ms, all threads %.2f ms a frame, %.1f MB resident, "
                "%d threads (%s)\n",
                gl.mainMs, gl.allMs, gl.peakRssMb, gl.threads, gl.display.c_str());
  ws::bench::Figure("window_station_frame_main_thread_cpu", Median(main), "ms", "<=", 4);
  ws::bench::Figure("window_station_frame_all_threads_cpu", Median(all), "ms", "<=", 6);
  ws::bench::Figure("window_resident_memory", Median(rss), "MB", "<=", 48);
  return 0;
}
