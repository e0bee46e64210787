// Frames through the software renderer at 1280×720, offscreen: the engine's step, the layout
// and walk, drawing and presenting.
//  - A busy synthetic station: large panels (a ground, a sky band, the interface bars and
//    cards), 500 emoji sprites (world sprites through the camera, drifting) and 100 interface
//    texts (80 labels, 20 counters that change every frame). Also: how many textures and
//    glyphs a steady frame makes.
//  - The real "Main 1" from the game's scene registry, with ten customers out of a train.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/frontend.h"
#include "app/scenes.h"
#include "core/game_manager.h"
#include "customers/customer.h"
#include "platform/base/data_folder.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/media/camera.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/save/save_store.h"
#include "platform/ui/canvas.h"
#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "scenes/content.h"
#include "station/station_manager.h"
#include "station/train_customers_data.h"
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

/// A world rectangle of a plain colour, `w` × `h` units at (x, y), under the sprites.
void Ground(ws::Engine& e, const char* sprite, float x, float y, float w, float h, int order, ws::Color tint) {
  using namespace ws;
  GameObject* g = e.CreateObject("Ground");
  g->transform()->SetPosition({x, y, 0});
  const Sprite* s = Sprites::Get(sprite);
  g->transform()->SetLocalScale({w * s->pixelsPerUnit / s->nativeSize.x, h * s->pixelsPerUnit / s->nativeSize.y, 1});
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = s;
  r->color = tint;
  r->sortingOrder = order;
}

/// An interface panel: `sprite` over a w × h pixel box at (x, y) from the bottom-left.
void Panel(ws::Engine& e, ws::Transform* canvas, const char* sprite, float x, float y, float w, float h, ws::Color tint) {
  using namespace ws;
  GameObject* g = CreateUiObject(e, "Panel", canvas);
  RectTransform* rt = GetRectTransform(g);
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({w, h});
  rt->SetAnchoredPosition({x, y});
  auto* image = g->AddComponent<Image>();
  image->sprite = Sprites::Get(sprite);
  image->color = tint;
  image->raycastTarget = false;
}

void BuildBusyStation(ws::Engine& e, ws::Scene&) {
  using namespace ws;
  GameObject* cam = e.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 5;  // 72 pixels per unit at 720
  // The large fills a station is made of: the plaza over the whole view, the track bed and
  // platform bands across it.
  Ground(e, "white", 0, 0, 18, 10, -30, ws::Color::Rgb(236, 223, 198));
  Ground(e, "platform", 0, 3.2f, 18, 1.6f, -20, ws::Color::white());
  Ground(e, "white", 0, 4.2f, 18, 0.8f, -20, ws::Color::Rgb(120, 100, 80));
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
  // Behind the texts: the top bar with its four cards, the bottom buttons, a dialog panel.
  Transform* ui = canvas->transform();
  Panel(e, ui, "white", 0, 628, 1280, 92, Color::Rgb(48, 54, 56));
  for (int i = 0; i < 4; ++i) Panel(e, ui, "panel", 16.f + 204.f * static_cast<float>(i), 642, 190, 64, Color::white());
  Panel(e, ui, "button", 20, 20, 346, 96, Color::white());
  Panel(e, ui, "button_green", 470, 20, 340, 100, Color::white());
  Panel(e, ui, "panel", 340, 180, 600, 380, Color::white());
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

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct FrameTimes {
  double step = 0, draw = 0;  // ms: the engine's step; the walk, drawing and presenting
};

ws::app::FrontendConfig Offscreen() {
  ws::app::FrontendConfig config;
  config.display.offscreen = true;
  config.audio = false;
  return config;
}

FrameTimes Frame(ws::Engine& engine, ws::app::Frontend& frontend) {
  const auto t0 = Clock::now();
  engine.Step(1.0f / 60.0f);
  const auto t1 = Clock::now();
  frontend.Draw();
  frontend.Present();
  return {Ms(t1 - t0), Ms(Clock::now() - t1)};
}

struct Rig {
  ws::Engine engine;
  std::unique_ptr<ws::app::Frontend> frontend;
  Rig() {
    engine.RegisterScene("Busy", BuildBusyStation);
    engine.LoadScene("Busy");
    std::string error;
    frontend = ws::app::Frontend::Open(engine, Offscreen(), &error);
    if (!frontend) std::fprintf(stderr, "bench_render: %s\n", error.c_str());
  }
  FrameTimes Frame() { return ::Frame(engine, *frontend); }
};

/// The game's own "Main 1", set up as a run of the game sets it up (the registered scenes, a
/// data folder with the save of a player past the tutorial, the window's size), with ten customers let out of a train. No level of
/// the game has ten yet: the record of the train called is raised to ten, and once each of
/// the seven kinds of customer has come out, the station forgets who came, so kinds repeat.
struct StationRig {
  static constexpr int kCustomers = 10;
  /// The save of a player past the captain's tutorial, whose station calls ordinary trains.
  static void WritePlayedSave(const std::filesystem::path& folder) {
    using nlohmann::json;
    json records;
    records["Main 1/TutorialManager"]["TutorialManager"] = json::array({json::array({"TutorialDone", "bool", true})});
    records["DontDestroyOnLoad/GameManager"]["GameManager"] = json::array({json::array({"TrainLevel", "int32", 2})});
    records["Main 1/TicketManager"]["TicketManager"] = json::array({json::array({"CurrentTickets", "int32", 5})});
    std::ofstream(folder / "autosave.json")
        << json({{"format", ws::SaveStore::kFormat}, {"version", ws::SaveStore::kVersion}, {"records", records}}).dump();
  }
  std::filesystem::path dir;
  std::unique_ptr<ws::Engine> engine;
  std::unique_ptr<ws::app::Frontend> frontend;
  std::string error;

  StationRig() {
    std::ostringstream err;
    if (!ws::app::LoadContent(err)) {
      error = err.str();
      return;
    }
    dir = std::filesystem::temp_directory_path() / ("whistlestop-bench-render-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    WritePlayedSave(dir);
    engine = std::make_unique<ws::Engine>();
    engine->SetClock(std::make_unique<ws::FakeClock>(ws::DateTime::FromParts(2026, 3, 1, 10, 0, 0), true));
    engine->Get<ws::DataFolder>().Set(dir);
    engine->Get<ws::Screen>().SetSize(1280, 720);
    ws::app::RegisterScenes(*engine);
    if (!engine->LoadScene("Main 1")) {
      error = "no scene \"Main 1\"";
      return;
    }
    frontend = ws::app::Frontend::Open(*engine, Offscreen(), &error);
    if (!frontend) return;
    for (int i = 0; i < 180; ++i) Frame();  // the camera's intro
    ws::GameManager* game = ws::GameManager::Instance;
    ws::TrainCustomersData* train = game ? game->SelectedTrainRecord() : nullptr;
    if (!train) {
      error = "no train to call";
      return;
    }
    train->NumCustomers = kCustomers;
    train->MaxCustomersInScene = kCustomers;
    train->TrainDuration = 600;
    ws::StationManager* station = ws::StationManager::Instance;
    ws::Transform* call = station && station->TrainStationCanvas ? station->TrainStationCanvas->transform()->Find("CallTrain") : nullptr;
    if (!call) {
      error = "no \"Call a train\" button";
      return;
    }
    ws::Input::current().Tap(ws::GetRectTransform(call->gameObject())->worldRect().center());
    for (int i = 0; i < 60 * 120 && customers() < kCustomers; ++i) {
      engine->Step(1.0f / 60.0f);
      if (station && station->PreviousCustomers.size() >= station->Customers.size()) station->PreviousCustomers.clear();
    }
    if (customers() < kCustomers) error = "the train let out " + std::to_string(customers()) + " customers";
  }
  ~StationRig() {
    frontend.reset();
    if (engine) engine->Quit();
    engine.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  bool ok() const { return error.empty(); }
  int customers() const { return static_cast<int>(engine->FindObjectsOfType<ws::Customer>().size()); }
  FrameTimes Frame() { return ::Frame(*engine, *frontend); }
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

struct Spread {
  double mean = 0, p95 = 0;
};
Spread Of(std::vector<double> ms) {
  Spread s;
  for (double v : ms) s.mean += v;
  s.mean /= static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  s.p95 = ms[ms.size() * 95 / 100];
  return s;
}

/// `frames` frames after `warm` unmeasured ones: the whole frame, and its step and drawing.
template <class R>
void Measure(R& rig, int warm, int frames, std::vector<double>& whole, std::vector<double>& step, std::vector<double>& draw) {
  for (int i = 0; i < warm; ++i) rig.Frame();
  for (int i = 0; i < frames; ++i) {
    const FrameTimes t = rig.Frame();
    whole.push_back(t.step + t.draw);
    step.push_back(t.step);
    draw.push_back(t.draw);
  }
}

}  // namespace

int main(int argc, char** argv) {
  ws::Log::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  constexpr int kFrames = 300;
  {
    Rig rig;
    if (!rig.frontend) return 1;
    rig.Frame();
    const auto& stats = rig.frontend->renderer().stats();
    std::vector<double> whole, step, draw;
    Measure(rig, 30, 0, whole, step, draw);  // every size and label baked
    const uint64_t texturesBefore = stats.texturesCreated, glyphsBefore = stats.glyphsRendered;
    Measure(rig, 0, kFrames, whole, step, draw);
    const Spread frame = Of(whole);
    std::printf("render_busy_station: step %.3f ms, drawing %.3f ms (means of %d frames)\n", Of(step).mean,
                Of(draw).mean, kFrames);
    ws::bench::Figure("render_frame_500_emoji_100_texts", frame.mean, "ms", "<=", 8);
    ws::bench::Figure("render_frame_500_emoji_100_texts_p95", frame.p95, "ms", "<=", 8);
    ws::bench::Figure("render_steady_frame_textures_created",
                      static_cast<double>(stats.texturesCreated - texturesBefore) / kFrames, "textures", "<=", 0);
    ws::bench::Figure("render_steady_frame_glyphs_rendered",
                      static_cast<double>(stats.glyphsRendered - glyphsBefore) / kFrames, "glyphs", "<=", 0);
  }
  {
    StationRig rig;
    if (!rig.ok()) {
      std::printf("render_main1: cannot set up the station: %s\n", rig.error.c_str());
      return 1;
    }
    std::vector<double> whole, step, draw;
    Measure(rig, 30, kFrames, whole, step, draw);
    const Spread frame = Of(whole), drawing = Of(draw);
    std::printf("render_main1_10_customers: step %.3f ms, drawing %.3f ms (p95 %.3f), %zu items a frame "
                "(means of %d frames)\n",
                Of(step).mean, drawing.mean, drawing.p95, rig.frontend->lastFrame().items.size(), kFrames);
    ws::bench::Figure("render_main1_10_customers_customers", rig.customers(), "customers", ">=", StationRig::kCustomers);
    ws::bench::Figure("render_main1_10_customers_frame", frame.mean, "ms", "<=", 2.5);
    ws::bench::Figure("render_main1_10_customers_frame_p95", frame.p95, "ms", "<=", 3.5);
  }
  benchmark::Shutdown();
  return 0;
}
