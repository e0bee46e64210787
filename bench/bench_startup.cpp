// The game's start-up with the largest content the loader takes: every list at its maximum,
// every text at its longest. The real binary starts offscreen, loads the content, builds the
// station and draws its first frame into a screenshot; the figure is the median wall time of
// five starts, beside the same for the shipped content.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/bench_support.h"

// Copies the shipped content into a temporary folder with its lists filled up, then launches the
// game as a child process on each of the two sets and times every launch from spawn to exit. The
// data folder reaches the child through the WS_DATA environment variable. Starts run one after
// another because they share one save folder and one screenshot path. A failed start travels up as
// a negative time, which main turns into exit status 1.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A missing file is not noticed on opening: it reads as empty text, on which json::parse throws.
json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return json::parse(s.str());
}

// Pads with dots, or cuts, to n bytes: "Shop 1 " gets 57 dots to reach 64. The number in the head
// keeps padded names distinct.
std::string Text(const std::string& head, size_t n = 64) {
  std::string t = head;
  t.resize(n, '.');
  return t;
}

// Scatters points repeatably, each coordinate from -spread/2 up to but not including spread/2.
// With i = 20 and spread 100, 146 wraps to 46 and gives x = -4, while 62 gives y = 12.
json Point(int i, float spread) {
  return {std::fmod(i * 7.3f, spread) - spread / 2, std::fmod(i * 3.1f, spread) - spread / 2};
}

// The shipped content with every list at the loader's maximum.
void WriteLargest(const fs::path& shipped, const fs::path& out) {
  json st = ReadJson(shipped / "station.json");
  const char* emoji[] = {"🍎", "🍐", "🍊", "🍋", "🍌", "🍉", "🍇", "🍓", "🫐", "🍈", "🍒", "🍑", "🥭", "🍍", "🥥", "🥝"};
  json& sprites = st["sprites"];  // the shipped pictures stay, new ones fill up to the limit
  // The names made here are used below up to p149, so the shipped pictures may take at most 50 of
  // the 200 places.
  for (int i = 0; sprites.size() < 200; ++i) sprites[fmt::format("p{:03}", i)] = emoji[i % 16];
  st["platform"]["points"] = json::array();
  for (int i = 0; i < 16; ++i) st["platform"]["points"].push_back({-8 + i, 9.5});
  st["plaza"]["wander_points"] = json::array();
  for (int i = 0; i < 64; ++i) st["plaza"]["wander_points"].push_back(Point(i, 100));
  st["camera"]["box_size"] = {300, 300};
  json shop = st["shops"][1];
  json shops = json::array({st["shops"][0]});
  for (int i = 1; i < 8; ++i) {
    json s = shop;
    s["name"] = Text(fmt::format("Shop {} ", i));
    s["position"] = {-120 + 30 * i, -40};
    s["take_order"] = {-120 + 30 * i, -44};
    s["scenes"] = json::array();
    for (int k = 0; k < 16; ++k) s["scenes"].push_back("Pizza Assembly");
    shops.push_back(s);
  }
  // The first shop keeps its shipped name and place and takes over only the sixteen-entry scene
  // list.
  shops[0]["scenes"] = shops[1]["scenes"];
  st["shops"] = shops;
  // Labels are keys of the language files: the shipped ones serve again.
  const json shippedCustomers = st["customers"];
  json customers = json::array();
  for (int i = 0; i < 32; ++i) {
    json c = shippedCustomers[static_cast<size_t>(i) % shippedCustomers.size()];
    c["id"] = i + 1;
    c["name"] = Text(fmt::format("Customer {} ", i));
    c["sprite"] = fmt::format("p{:03}", 100 + i);
    // Overwritten in every copy, so exactly one customer has it set whatever the shipped entries
    // said.
    c["pat"] = i == 31;
    customers.push_back(c);
  }
  st["customers"] = customers;
  st["scenery"] = json::array();
  for (int i = 0; i < 500; ++i)
    st["scenery"].push_back({{"name", Text(fmt::format("Scenery {} ", i))}, {"sprite", fmt::format("p{:03}", i % 150)},
                             {"position", Point(i, 280)}, {"size", 2}, {"label", "scenery.platform_1"}});

  // Each minigame's file at its own maxima: the pizza shelf full, every base with its own
  // picture and the longest recipe, the longest belt of boxes, the most pineapple places.
  json pz = ReadJson(shipped / "minigames" / "pizza_assembly.json");
  const json shippedBases = pz["bases"];
  const json shippedToppings = pz["toppings"];
  json toppings = json::array();
  for (int i = 0; i < 7; ++i) {
    json t = shippedToppings[static_cast<size_t>(i) % shippedToppings.size()];
    t["name"] = fmt::format("Topping {}", i);
    t["sprite"] = fmt::format("p{:03}", i);
    toppings.push_back(t);
  }
  pz["toppings"] = toppings;
  // The toppings and bases here use the p-numbered pictures too, so this file needs the same table
  // as the station.
  pz["sprites"] = sprites;
  json bases = json::array();
  for (int i = 0; i < 8; ++i) {
    json recipe = json::array({pz["sauce"]["name"]});
    // Each recipe takes Topping 0 to 5 once, starting one further along per base: base 2 gets 2,
    // 3, 4, 5, 0, 1. With sauce at both ends that makes eight entries. Topping 6 is in no recipe
    // and goes into the extras.
    for (int k = 0; k < 6; ++k) recipe.push_back(fmt::format("Topping {}", (i + k) % 6));
    recipe.push_back(pz["sauce"]["name"]);
    json base = shippedBases[static_cast<size_t>(i) % shippedBases.size()];
    base["name"] = Text(fmt::format("Base {} ", i));
    base["sprite"] = fmt::format("p{:03}", 20 + i);
    base["recipe"] = recipe;
    bases.push_back(base);
  }
  pz["bases"] = bases;
  pz["extras"] = json::array({"Topping 6"});
  json boxes = ReadJson(shipped / "minigames" / "pizza_boxes.json");
  boxes["boxes"] = 30;
  boxes["to_check"] = 30;
  json pineapple = ReadJson(shipped / "minigames" / "pineapple_removal.json");
  pineapple["places"] = json::array();
  for (int i = 0; i < 30; ++i) pineapple["places"].push_back(Point(i, 200));

  fs::create_directories(out / "minigames");
  fs::copy(shipped / "lang", out / "lang", fs::copy_options::recursive);
  // Copying comes before the three rewrites below: fs::copy without an overwrite option fails on a
  // file that already exists. Minigame files not rewritten stay as shipped.
  for (const fs::directory_entry& f : fs::directory_iterator(shipped / "minigames"))
    fs::copy(f.path(), out / "minigames" / f.path().filename());
  std::ofstream(out / "minigames" / "pizza_assembly.json", std::ios::trunc) << pz.dump(2);
  std::ofstream(out / "minigames" / "pizza_boxes.json", std::ios::trunc) << boxes.dump(2);
  std::ofstream(out / "minigames" / "pineapple_removal.json", std::ios::trunc) << pineapple.dump(2);
  std::ofstream(out / "station.json") << st.dump(2);
}

// Milliseconds from the spawn of one offscreen start to its exit; negative when it failed.
double StartOnce(const fs::path& game, const fs::path& data, const fs::path& work) {
  fs::remove_all(work / "save");
  const std::string shot = (work / "shot.png").string(), save = (work / "save").string();
  const std::string dataEnv = "WS_DATA=" + data.string();
  std::vector<std::string> args = {game.string(), "--screenshot", shot, "--scene", "Main 1", "--frames", "1", "--save-dir", save};
  std::vector<char*> argv;
  // By reference, because argv points into the strings in args, which must stay alive and unmoved
  // until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> env;
  // Drops any inherited WS_DATA, so that the child sees only the value appended below.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("WS_DATA=", 0) != 0) env.push_back(*e);
  env.push_back(const_cast<char*>(dataEnv.c_str()));
  env.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, game.c_str(), &quiet, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&quiet);
  // posix_spawn returns its error number directly; on failure there is no child to wait for.
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double MedianStart(const fs::path& game, const fs::path& data, const fs::path& work) {
  std::vector<double> ms;
  for (int i = 0; i < 5; ++i) {
    double t = StartOnce(game, data, work);
    if (t < 0) return -1;
    ms.push_back(t);
  }
  std::sort(ms.begin(), ms.end());
  // The middle of the five sorted times, so one slow start does not shift it: 395, 398, 402, 410
  // and 700 give 402. The index must change with the number of starts.
  return ms[2];
}

}  // namespace

int main() {
  // Looks beside the running benchmark, through Linux's /proc, so the current directory does not
  // matter.
  const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "whistlestop";
  if (!fs::exists(game)) {
    std::fprintf(stderr, "bench_startup: no game binary at %s\n", game.c_str());
    return 1;
  }
  const fs::path work = fs::temp_directory_path() / ("whistlestop-bench-startup-" + std::to_string(std::random_device{}()));
  WriteLargest(WS_DATA_DIR, work / "data");
  const double shipped = MedianStart(game, WS_DATA_DIR, work);
  const double largest = MedianStart(game, work / "data", work);
  std::error_code ec;
  // Setting WS_KEEP, even to nothing, keeps the generated content for inspection. The clean-up
  // comes before the failure check, so failed starts leave no folder behind either.
  if (!std::getenv("WS_KEEP")) fs::remove_all(work, ec);
  if (shipped < 0 || largest < 0) {
    std::fprintf(stderr, "bench_startup: a start failed (%s content)\n", shipped < 0 ? "shipped" : "largest");
    return 1;
  }
  std::printf("startup with the shipped content: %.1f ms\n", shipped);
  ws::bench::Figure("startup_largest_content", largest, "ms", "<=", 1000);
  return 0;
}
