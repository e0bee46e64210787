// One frame of a busy station through the software renderer at 1280×720: 500 emoji sprites
// and 100 texts (80 labels, 20 counters that change every frame), walked from the engine,
// drawn and presented offscreen. Also: how many textures a steady frame creates.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/frontend.h"
#include "app/scene_walker.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "support/bench_support.h"

namespace {

constexpr int kSprites = 500;
constexpr int kLabels = 80;
constexpr int kCounters = 20;

const char* const kEmoji[] = {"🚂", "🚃", "🍕", "🍦", "🎣", "🧒", "👵", "🧑", "🐶", "🐱", "🪙", "💎", "🎫", "🍓",
                              "🍌", "🍍", "🐟", "🧸", "🛒", "🌳", "🌷", "🏪", "🎈", "⭐", "❤️", "🍩", "🥤", "🧁"};
const char* const kWords[] = {"Pizza", "Ice cream", "Fishing", "Call a train", "Shop", "Hire", "Collect", "Settings",
                              "Decorations", "Station", "Tickets", "Gems"};

class BusyStation final : public ws::app::DrawSource {
 public:
  BusyStation() {
    for (int i = 0; i < kCounters; ++i) counters_.emplace_back(16, ' ');
  }
  void Emit(ws::app::DrawList& list) override {
    using namespace ws::app;
    const float t = ws::Time::time();
    for (int i = 0; i < kSprites; ++i) {
      DrawItem& d = list.Add(DrawKind::Emoji);
      d.text = kEmoji[i % std::size(kEmoji)];
      const float size = 40.f + static_cast<float>((i * 7) % 57);
      const float x = static_cast<float>((i * 97) % 1240) + 20 * std::sin(t + static_cast<float>(i));
      const float y = static_cast<float>((i * 53) % 680);
      d.rect = {x, y, size, size};
    }
    for (int i = 0; i < kLabels; ++i) {
      DrawItem& d = list.Add(DrawKind::Text);
      d.text = kWords[i % std::size(kWords)];
      d.fontPx = 18.f + static_cast<float>(i % 4) * 6.f;
      d.rect = {static_cast<float>((i * 131) % 1100), static_cast<float>((i * 37) % 690), 180, 30};
      d.color = i % 2 ? ws::Color::white() : ws::Color::Rgb(40, 40, 60);
    }
    const auto frame = ws::Time::frameCount();
    for (int i = 0; i < kCounters; ++i) {
      std::string& s = counters_[static_cast<size_t>(i)];
      s.clear();
      s += std::to_string(frame * 7 + static_cast<uint64_t>(i) * 1000);
      DrawItem& d = list.Add(DrawKind::Text);
      d.text = s;
      d.fontPx = 24;
      d.rect = {static_cast<float>(40 + (i % 5) * 240), static_cast<float>(600 - (i / 5) * 40), 200, 36};
      d.color = ws::Color::Rgb(255, 222, 90);
    }
  }

 private:
  std::vector<std::string> counters_;
};

struct Rig {
  ws::Engine engine;
  std::unique_ptr<ws::app::Frontend> frontend;
  Rig() {
    engine.RegisterScene("Busy", [](ws::Engine& e, ws::Scene&) { e.CreateObject("Station")->AddComponent<BusyStation>(); });
    engine.LoadScene("Busy");
    ws::app::FrontendConfig config;
    config.display.offscreen = true;
    config.audio = false;
    std::string error;
    frontend = ws::app::Frontend::Open(engine, config, &error);
    if (!frontend) std::fprintf(stderr, "bench_render: %s\n", error.c_str());
  }
  void Frame() {
    engine.Step(1.0f / 60.0f);
    frontend->Draw();
    frontend->Present();
  }
};

void BM_BusyStationFrame(benchmark::State& state) {
  Rig rig;
  if (!rig.frontend) {
    state.SkipWithError("no offscreen display");
    return;
  }
  for (int i = 0; i < 10; ++i) rig.Frame();
  for (auto _ : state) rig.Frame();
}
BENCHMARK(BM_BusyStationFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ws::Log::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  Rig rig;
  if (!rig.frontend) return 1;
  for (int i = 0; i < 30; ++i) rig.Frame();  // every size and label baked
  const auto& stats = rig.frontend->renderer().stats();
  const uint64_t texturesBefore = stats.texturesCreated, glyphsBefore = stats.glyphsRendered;
  constexpr int kFrames = 300;
  std::vector<double> ms;
  ms.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    rig.Frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  double total = 0;
  for (double v : ms) total += v;
  std::sort(ms.begin(), ms.end());
  const double mean = total / kFrames;
  const double p95 = ms[static_cast<size_t>(kFrames * 95 / 100)];
  const double texturesPerFrame = static_cast<double>(stats.texturesCreated - texturesBefore) / kFrames;
  const double glyphsPerFrame = static_cast<double>(stats.glyphsRendered - glyphsBefore) / kFrames;

  ws::bench::Figure("render_frame_500_emoji_100_texts", mean, "ms", "<=", 8);
  ws::bench::Figure("render_frame_500_emoji_100_texts_p95", p95, "ms", "<=", 8);
  ws::bench::Figure("render_steady_frame_textures_created", texturesPerFrame, "textures", "<=", 0);
  ws::bench::Figure("render_steady_frame_glyphs_rendered", glyphsPerFrame, "glyphs", "<=", 0);
  benchmark::Shutdown();
  return 0;
}
