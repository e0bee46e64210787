// The interface: laying out 500 elements and routing a tap through them.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/base/log.h"
#include "platform/media/camera.h"
#include "platform/media/sprite.h"
#include "platform/objects/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_text.h"
#include "support/bench_support.h"

namespace {

using namespace ws;

// Raised by the Buy button of every card, so it tells that a button was hit but not which one.
int g_clicks = 0;
int g_worldClicks = 0;

// Stands behind the cards; its count lets main check that a tap missed the interface and reached a
// collider.
class Pickup : public Component {
 public:
  bool OnPointerClick(PointerEventData&) override {
    ++g_worldClicks;
    return true;
  }
};

// 50 cards of 10 elements (a card, a title, an icon, a price, a button with a label, a bar
// with its fill, a badge and a hidden hint): 500 interface objects, nested three deep.
void BuildScene(Engine& e) {
  // The anchors are fractions of the screen but both tap points are in pixels, so this size has to
  // stay in step with TapPoint, WorldTapPoint and the position of the last pick-up.
  e.Get<Screen>().SetSize(1920, 1080);
  e.RegisterScene("Bench", [](Engine& en, Scene&) {
    Canvas* canvas = CreateCanvas(en, "Canvas");
    for (int i = 0; i < 50; ++i) {
      GameObject* card = CreateUiObject(en, "Card", canvas->transform());
      auto* rt = GetRectTransform(card);
      // Ten columns by five rows. Card 37 has i % 10 = 7 and i / 10 = 3, so it spans 0.7 to 0.8 of
      // the width and 0.6 to 0.8 of the height.
      rt->SetAnchors({static_cast<float>(i % 10) / 10, static_cast<float>(i / 10) / 5},
                     {static_cast<float>(i % 10 + 1) / 10, static_cast<float>(i / 10 + 1) / 5});
      // The anchors of neighbouring cards touch; taking 8 pixels off each card opens the gap that
      // the world tap goes through.
      rt->SetSizeDelta({-8, -8});
      card->AddComponent<Image>()->sprite = Sprites::Get("panel");
      card->AddComponent<CanvasGroup>();
      auto child = [&](const char* name, Transform* parent, Vector2 aMin, Vector2 aMax) {
        GameObject* g = CreateUiObject(en, name, parent);
        GetRectTransform(g)->SetAnchors(aMin, aMax);
        GetRectTransform(g)->SetSizeDelta({-4, -4});
        return g;
      };
      child("Title", card->transform(), {0, 0.8f}, {1, 1})->AddComponent<Text>()->text = "Pizzeria";
      child("Icon", card->transform(), {0.3f, 0.4f}, {0.7f, 0.8f})->AddComponent<Image>()->sprite = Sprites::Get("pizza");
      child("Price", card->transform(), {0, 0.3f}, {1, 0.4f})->AddComponent<Text>()->text = "120";
      GameObject* button = child("Buy", card->transform(), {0.1f, 0.05f}, {0.9f, 0.25f});
      button->AddComponent<Image>()->sprite = Sprites::Get("button");
      button->AddComponent<Button>()->onClick.Subscribe([] { ++g_clicks; });
      child("Label", button->transform(), {0, 0}, {1, 1})->AddComponent<Text>()->text = "Buy";
      GameObject* bar = child("Bar", card->transform(), {0.05f, 0.27f}, {0.95f, 0.3f});
      bar->AddComponent<Image>()->raycastTarget = false;
      child("Fill", bar->transform(), {0, 0}, {0.6f, 1})->AddComponent<Image>()->fillAmount = 0.6f;
      child("Badge", card->transform(), {0.8f, 0.8f}, {1, 1})->AddComponent<Image>()->sprite = Sprites::Get("gem");
      child("Hint", card->transform(), {0, 0}, {1, 1})->SetActive(false);
    }
    // The station behind the interface: a camera and 50 pick-ups, one in the gap between
    // the first two columns of cards.
    GameObject* cam = en.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    // Half the height of the view: 10 units over 1080 pixels give the 108 pixels a unit used for
    // the last pick-up.
    cam->AddComponent<Camera>()->orthographicSize = 5;
    for (int i = 0; i < 50; ++i) {
      GameObject* p = en.CreateObject("Pickup");
      // x runs from -6 to 7.5 and y from -4 to 4, so none of these overlaps the extra pick-up at x
      // = -7.11, and a tap there meets one collider.
      p->transform()->SetPosition({-6.f + static_cast<float>(i % 10) * 1.5f, -4.f + static_cast<float>(i / 10) * 2.f, 0});
      p->AddComponent<BoxCollider2D>()->SetSize({0.1f, 0.1f});
      p->AddComponent<Pickup>();
    }
    GameObject* p = en.CreateObject("Pickup");
    p->transform()->SetPosition({(192.f - 960.f) / 108.f, 0, 0});  // screen (192, 540): 108 px a unit
    p->AddComponent<BoxCollider2D>()->SetSize({0.1f, 0.1f});
    p->AddComponent<Pickup>();
  });
  e.LoadScene("Bench");
  e.StepFrames(3);
}

// The Buy button of card 37 (column 7, row 3).
Vector2 TapPoint() { return {1920.f * 0.75f, 1080.f * (0.6f + 0.2f * 0.15f)}; }
// Columns 0 and 1 meet at 1920 / 10 = 192. Height 540 is the middle of a row of cards, so only the
// gap between the columns lets the tap through.
Vector2 WorldTapPoint() { return {192, 540}; }

void LayoutAndTap(Engine& e) {
  e.Get<UiLayout>().ResolveCanvases();
  e.Get<EventSystem>().Tap(TapPoint());
}

void BM_LayoutAndTap500(benchmark::State& state) {
  Log::SetEcho(false);
  Engine e;
  BuildScene(e);
  for (auto _ : state) LayoutAndTap(e);
  // Counts the 50 hidden hints too: the rate is per element built, not per element shown.
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_LayoutAndTap500);

// The same scene without the tap; the difference from BM_LayoutAndTap500 is the cost of routing.
void BM_Layout500(benchmark::State& state) {
  Log::SetEcho(false);
  Engine e;
  BuildScene(e);
  for (auto _ : state) e.Get<UiLayout>().ResolveCanvases();
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Layout500);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  Log::SetEcho(false);
  Engine e;
  BuildScene(e);
  // BM_LayoutAndTap500 may already have clicked the button many times. The world counter needs no
  // reset, as no benchmark taps the world point.
  g_clicks = 0;
  LayoutAndTap(e);
  e.Get<EventSystem>().Tap(WorldTapPoint());
  // Exactly one click of each kind: zero means a tap missed, two that it was delivered twice. The
  // hints are inactive, which leaves 450 active elements on the cards; 400 is a floor below that.
  if (g_clicks != 1 || g_worldClicks != 1 || e.Get<UiLayout>().items().size() < 400) {
    fmt::print(stderr, "bench_ui: the scene is not what it should be ({} clicks, {} world clicks, {} items)\n",
               g_clicks, g_worldClicks, e.Get<UiLayout>().items().size());
    return 1;
  }
  constexpr int kRounds = 2000;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) LayoutAndTap(e);
  auto t1 = std::chrono::steady_clock::now();
  double ms = std::chrono::duration<double, std::milli>(t1 - t0).count() / kRounds;
  t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    e.Get<UiLayout>().ResolveCanvases();
    e.Get<EventSystem>().Tap(WorldTapPoint());
  }
  t1 = std::chrono::steady_clock::now();
  double worldMs = std::chrono::duration<double, std::milli>(t1 - t0).count() / kRounds;

  // A steady frame: the engine's step (with its own layout pass), the front end's resolve, a
  // tap on a button and one on the world.
  ws::bench::AllocationScope allocs;
  for (int i = 0; i < 200; ++i) {
    e.Step(1.0f / 60.0f);
    e.Get<UiLayout>().Resolve();
    e.Get<EventSystem>().Tap(TapPoint());
    e.Get<EventSystem>().Tap(WorldTapPoint());
  }
  double allocsPerFrame = static_cast<double>(allocs.count()) / 200.0;

  // Figure only prints the target beside the value, so a missed target leaves the exit code at 0,
  // unlike a wrong scene above.
  ws::bench::Figure("ui_layout_500_and_tap", ms, "ms", "<=", 0.2);
  ws::bench::Figure("ui_layout_500_and_world_tap", worldMs, "ms", "<=", 0.2);
  ws::bench::Figure("ui_steady_frame_allocations", allocsPerFrame, "allocs", "<=", 0);
  benchmark::Shutdown();
  return 0;
}
