// One frame of a busy station through the software renderer at 1280×720: 500 emoji sprites
// (world sprites through the camera, drifting) and 100 interface texts (80 labels, 20 counters
// that change every frame): the engine's step, the layout and walk, drawing and presenting
// offscreen. Also: how many textures and glyphs a steady frame makes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/frontend.h"
#include "platform/base/log.h"
#include "platform/media/camera.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "support/bench_support.h"

namespace {

constexpr int kSprites = 500;
constexpr int kLabels = 80;
constexpr int kCounters = 20;

const char* const kEmoji[] = {"locomotive", "train", "pizza", "ice_cream", "fishing_rod", "customer_girl",
                              "customer_grandma", "customer_man", "customer_dog", "customer_cat", "coin", "gem",
                              "ticket", "strawberry", "banana", "pineapple", "fish", "teddy", "cart", "tree",
                              "flower", "balloon", "star", "heart", "cheese", "tomato", "apple", "grapes"};
const char* const kWords[] = {"Pizza", "Ice cream", "Fishing", "Call a train", "Shop", "Hire", "Collect", "Settings",
                              "Decorations", "Station", "Tickets", "Gems"};

/// Drifts a sprite sideways, so the frame is not a still picture.
class Drift final : public ws::Component {
 public:
  float phase = 0;
  void Start() override { base_ = transform()->position(); }
  void Update() override {
    ws::Vector3 p = base_;
    p.x += 0.25f * std::sin(ws::Time::time() + phase);
    transform()->SetPosition(p);
  }

 private:
  ws::Vector3 base_;
};

/// Twenty counters that change every frame.
class Counters final : public ws::Component {
 public:
  std::vector<ws::Text*> texts;
  void Update() override {
    const auto frame = ws::Time::frameCount();
    for (size_t i = 0; i < texts.size(); ++i) texts[i]->text = std::to_string(frame * 7 + i * 1000);
  }
};

void BuildBusyStation(ws::Engine& e, ws::Scene&) {
  using namespace ws;
  GameObject* cam = e.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 5;  // 72 pixels per unit at 720
  for (int i = 0; i < kSprites; ++i) {
    GameObject* g = e.CreateObject("Sprite");
    const float size = (40.f + static_cast<float>((i * 7) % 57)) / 72.f;  // 40 to 96 pixels
    g->transform()->SetPosition({static_cast<float>((i * 97) % 1240) / 72.f - 8.6f,
                                 static_cast<float>((i * 53) % 680) / 72.f - 4.7f, 0});
    g->transform()->SetLocalScale({size, size, 1});
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Get(kEmoji[static_cast<size_t>(i) % std::size(kEmoji)]);
    r->sortingOrder = i % 5;
    g->AddComponent<Drift>()->phase = static_cast<float>(i);
  }
  Canvas* canvas = CreateCanvas(e, "Interface");
  auto* counters = canvas->gameObject()->AddComponent<Counters>();
  for (int i = 0; i < kLabels + kCounters; ++i) {
    GameObject* g = CreateUiObject(e, "Text", canvas->transform());
    RectTransform* rt = GetRectTransform(g);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    auto* t = g->AddComponent<Text>();
    t->raycastTarget = false;
    if (i < kLabels) {
      rt->SetSizeDelta({180, 30});
      rt->SetAnchoredPosition({static_cast<float>((i * 131) % 1100), static_cast<float>((i * 37) % 690)});
      t->text = kWords[static_cast<size_t>(i) % std::size(kWords)];
      t->fontSize = 18.f + static_cast<float>(i % 4) * 6.f;
      t->color = i % 2 ? Color::white() : Color::Rgb(40, 40, 60);
    } else {
      const int k = i - kLabels;
      rt->SetSizeDelta({200, 36});
      rt->SetAnchoredPosition({static_cast<float>(40 + (k % 5) * 240), static_cast<float>(600 - (k / 5) * 40)});
      t->fontSize = 24;
      t->color = Color::Rgb(255, 222, 90);
      counters->texts.push_back(t);
    }
  }
}

struct Rig {
  ws::Engine engine;
  std::unique_ptr<ws::app::Frontend> frontend;
  Rig() {
    engine.RegisterScene("Busy", BuildBusyStation);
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
