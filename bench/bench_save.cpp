// The auto-save of a station of 200 saved records (shops, decorations, the managers), among
// 1,000 other objects: one save, written to disk and flushed; the main thread's share of it (the
// snapshot, the write and the rename; the flush to the disk runs on the writer thread); and one
// restore from the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/base/data_folder.h"
#include "platform/base/log.h"
#include "platform/objects/engine.h"
#include "platform/objects/scene.h"
#include "platform/save/atomic_file.h"
#include "platform/save/save_store.h"
#include "support/bench_support.h"

namespace {

// Builds a station with exactly 200 savable objects, then times the save store writing it and
// reading it back. The fixture points its own engine at a temporary folder before loading the
// scene, so saves and restores go through real files. Each registered benchmark builds its own
// fixture; main then builds one more, checks that a changed value comes back from the file, and
// only after that takes the medians it reports.
constexpr int kRecords = 200;

class ShopRecord : public ws::Component, public ws::Saveable {
 public:
  std::vector<std::string> SceneNames{"PizzaAssembly", "PizzaBoxes", "PineappleRemoval"};
  int32_t ShopLevel = 3;
  int32_t ShopEarnings = 120;
  std::string_view SaveName() const override { return "ShopState"; }
  void DeclareSaved(ws::SaveSchema& s) override {
    s.Field("SceneNames", SceneNames);
    s.Field("ShopLevel", ShopLevel);
    s.Field("ShopEarnings", ShopEarnings);
  }
};

class DecorationRecord : public ws::Component, public ws::Saveable {
 public:
  bool PlaySound = true;
  std::string_view SaveName() const override { return "Decoration"; }
  void DeclareSaved(ws::SaveSchema& s) override { s.Field("PlaySound", PlaySound); }
};

class TicketRecord : public ws::Component, public ws::Saveable {
 public:
  int32_t MaxTickets = 20, CurrentTickets = 5;
  // The initialiser belongs to nextEnergyTime alone; lastPauseTime is default-constructed, so the
  // record carries one set time and one default one.
  ws::DateTime nextEnergyTime = ws::DateTime::FromParts(2026, 3, 1, 10, 30), lastPauseTime;
  std::string_view SaveName() const override { return "TicketManager"; }
  void DeclareSaved(ws::SaveSchema& s) override {
    s.Field("MaxTickets", MaxTickets);
    s.Field("CurrentTickets", CurrentTickets);
    s.Field("nextEnergyTime", nextEnergyTime);
    s.Field("lastPauseTime", lastPauseTime);
  }
};

// Not a Saveable, so the props that carry it enlarge the scene without adding to the record count.
class Plain : public ws::Component {};

// Counts one record per savable object: 1 for the tickets, then 10 for a full shop with its nine
// decorations. Nineteen full shops bring the count to 191; the twentieth adds itself and eight
// decorations, which makes 200.
void Station(ws::Engine& e, ws::Scene&) {
  e.CreateObject("TicketManager")->AddComponent<TicketRecord>();
  int made = 1;
  for (int shop = 0; made < kRecords; ++shop) {
    ws::GameObject* s = e.CreateObject("Shop " + std::to_string(shop));
    s->AddComponent<ShopRecord>();
    ++made;
    for (int d = 0; d < 9 && made < kRecords; ++d, ++made) {
      ws::GameObject* deco = e.CreateObject("Decoration " + std::to_string(d), s->transform());
      deco->AddComponent<DecorationRecord>();
      deco->AddComponent<ws::SaveActiveState>();
      deco->SetActive(d % 2 == 0);
    }
  }
  for (int i = 0; i < 1000; ++i) e.CreateObject("Prop " + std::to_string(i))->AddComponent<Plain>();
}

struct Bench {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("whistlestop-bench-save-" + std::to_string(std::random_device{}()));
  ws::Engine engine;
  Bench() {
    ws::Log::SetEcho(false);
    engine.Get<ws::DataFolder>().Set(folder);
    engine.RegisterScene("Main 1", Station);
    engine.LoadScene("Main 1");
  }
  // Runs before the members are destroyed, so the engine still exists while its folder goes. The
  // error_code overload reports a failed removal instead of throwing from a destructor.
  ~Bench() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // A cold restore, as at start-up: the file is read again and fills the whole scene.
  void Restore() {
    ws::SaveStore& store = ws::SaveStore::Of(engine);
    store.Reload();
    store.Restore(*engine.GetActiveScene());
  }
};

void BM_AutoSave200(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ws::SaveStore::Of(b.engine).AutoSave());
    ws::AtomicFile::Flush();
  }
}
BENCHMARK(BM_AutoSave200)->Unit(benchmark::kMicrosecond);

void BM_Restore200(benchmark::State& state) {
  Bench b;
  ws::SaveStore::Of(b.engine).AutoSave();
  for (auto _ : state) b.Restore();
}
BENCHMARK(BM_Restore200)->Unit(benchmark::kMicrosecond);

// `after` runs outside the timing (waiting for the writer thread, so runs do not overlap).
template <class F, class G = void (*)()>
double MedianMs(int runs, F&& f, G&& after = [] {}) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    after();
  }
  // Puts only the middle value in its place: with 101 runs that is index 50, with fifty values on
  // either side. It needs at least one run; an even count gives the upper of the two middle
  // values.
  std::nth_element(ms.begin(), ms.begin() + runs / 2, ms.end());
  return ms[static_cast<size_t>(runs / 2)];
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  Bench b;
  ws::SaveStore& store = ws::SaveStore::Of(b.engine);
  if (!store.AutoSave() || store.recordCount() != kRecords) {
    std::fprintf(stderr, "bench_save: the station did not save %d records\n", kRecords);
    return 1;
  }
  auto* tickets = b.engine.FindObjectOfType<TicketRecord>();
  // Changed only after the save, so memory holds 99 and the file 5; finding 5 again shows that the
  // restore wrote it into this same component.
  tickets->CurrentTickets = 99;
  b.Restore();
  if (tickets->CurrentTickets != 5) {
    std::fprintf(stderr, "bench_save: the restore did not read the records back\n");
    return 1;
  }
  double save = MedianMs(101, [&] {
    store.AutoSave();
    ws::AtomicFile::Flush();
  });
  // The flush is passed as `after`, so waiting for the writer falls outside the clock. The last
  // flush also leaves the file finished for the restores and the size below.
  double mainThread = MedianMs(101, [&] { store.AutoSave(); }, [] { ws::AtomicFile::Flush(); });
  double restore = MedianMs(101, [&] { b.Restore(); });
  std::printf("save file: %ju bytes\n", static_cast<uintmax_t>(std::filesystem::file_size(store.filePath())));
  ws::bench::Figure("save_autosave_200_records", save, "ms", "<=", 2);
  ws::bench::Figure("save_main_thread_200_records", mainThread, "ms", "<=", 0.3);
  ws::bench::Figure("save_restore_200_records", restore, "ms", "<=", 2);
  benchmark::Shutdown();
  return 0;
}
