#include "app/demo_scene.h"

#include <cmath>
#include <string>

#include "app/scene_walker.h"
#include "platform/engine.h"
#include "platform/screen.h"

namespace ws::app {

namespace {

class DemoStation final : public DrawSource {
 public:
  void Emit(DrawList& list) override {
    const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    const float t = Time::time();
    const float u = H / 720.f;  // layout unit: the station is drawn for 720 pixels of height
    list.background = Color::Rgb(135, 196, 235);

    auto shape = [&](ShapeKind kind, Rect r, Color c, float radius = 0) -> DrawItem& {
      DrawItem& d = list.Add(DrawKind::Shape);
      d.shape = kind;
      d.rect = r;
      d.color = c;
      d.cornerRadius = radius;
      return d;
    };
    auto emoji = [&](const char* cps, const char* caption, Vector2 centre, float size) -> DrawItem& {
      DrawItem& d = list.Add(DrawKind::Emoji);
      d.text = cps;
      d.label = caption;
      d.rect = {centre.x - size / 2, centre.y - size / 2, size, size};
      return d;
    };
    auto text = [&](std::string_view s, Rect r, float px, Color c, TextAlign a = TextAlign::MiddleCenter) -> DrawItem& {
      DrawItem& d = list.Add(DrawKind::Text);
      d.text = s;
      d.rect = r;
      d.fontPx = px;
      d.color = c;
      d.anchor = a;
      return d;
    };

    // Ground, platform and track.
    shape(ShapeKind::Rect, {0, 0, W, 260 * u}, Color::Rgb(116, 178, 92));
    shape(ShapeKind::RoundedRect, {40 * u, 200 * u, W - 80 * u, 50 * u}, Color::Rgb(190, 184, 170), 12 * u);
    for (float x = 10 * u; x < W; x += 40 * u) shape(ShapeKind::Rect, {x, 140 * u, 12 * u, 52 * u}, Color::Rgb(120, 92, 60));
    for (float y : {150.f, 182.f}) {
      DrawItem& rail = list.Add(DrawKind::Line);
      rail.from = {0, y * u};
      rail.to = {W, y * u};
      rail.lineWidth = 4 * u;
      rail.color = Color::Rgb(90, 84, 80);
    }

    // Shops on the plaza.
    const char* shops[3][2] = {{"🍕", "pizza"}, {"🍦", "ice cream"}, {"🎣", "fishing"}};
    for (int i = 0; i < 3; ++i) {
      float cx = W * (0.25f + 0.25f * static_cast<float>(i));
      shape(ShapeKind::RoundedRect, {cx - 80 * u, 300 * u, 160 * u, 150 * u}, Color::Rgb(250, 236, 210), 18 * u);
      emoji(shops[i][0], shops[i][1], {cx, 390 * u}, 96 * u);
    }

    // The train rolls through, then comes round again.
    const float span = W + 600 * u;
    const float x = std::fmod(t * 160.f * u, span) - 300 * u;
    for (int k = 0; k < 3; ++k) {
      DrawItem& car = emoji(k == 0 ? "🚂" : "🚃", k == 0 ? "engine" : "carriage", {x - static_cast<float>(k) * 100 * u, 200 * u}, 100 * u);
      car.flipX = true;  // facing the way it goes
    }

    // Customers waiting, bobbing a little.
    const char* people[4] = {"🧒", "👵", "🧑", "🐶"};
    for (int i = 0; i < 4; ++i) {
      float bob = std::sin(t * 3.f + static_cast<float>(i)) * 4 * u;
      emoji(people[i], "customer", {W * 0.2f + static_cast<float>(i) * 90 * u, 270 * u + bob}, 64 * u);
    }

    // Interface: title, counter, progress bar, timer dial and a button.
    text("Whistlestop", {0, H - 90 * u, W, 80 * u}, 56 * u, Color::white());
    counter_.assign("Coins ").append(std::to_string(static_cast<int>(t * 7)));
    shape(ShapeKind::RoundedRect, {24 * u, H - 70 * u, 220 * u, 48 * u}, Color::Rgb(40, 40, 60).WithAlpha(0.7f), 24 * u);
    emoji("🪙", "coin", {52 * u, H - 46 * u}, 36 * u);
    text(counter_, {76 * u, H - 70 * u, 160 * u, 48 * u}, 26 * u, Color::Rgb(255, 222, 90), TextAlign::MiddleLeft);

    const Rect bar{W - 344 * u, H - 64 * u, 320 * u, 36 * u};
    shape(ShapeKind::RoundedRect, bar, Color::Rgb(40, 40, 60).WithAlpha(0.7f), 18 * u);
    DrawItem& fill = shape(ShapeKind::RoundedRect, bar, Color::Rgb(120, 220, 120), 18 * u);
    fill.fill = FillKind::Horizontal;
    fill.fillAmount = std::fmod(t / 6.f, 1.f);

    const Rect dial{W - 120 * u, 470 * u, 90 * u, 90 * u};
    shape(ShapeKind::Circle, dial, Color::Rgb(40, 40, 60).WithAlpha(0.5f));
    DrawItem& timer = shape(ShapeKind::Circle, dial, Color::Rgb(255, 170, 60));
    timer.fill = FillKind::Radial360;
    timer.fillOrigin = 2;
    timer.fillAmount = 1 - std::fmod(t / 10.f, 1.f);
    emoji("⏰", "timer", dial.center(), 48 * u);

    const Rect button{W / 2 - 130 * u, 40 * u, 260 * u, 70 * u};
    shape(ShapeKind::RoundedRect, {button.x, button.y - 6 * u, button.width, button.height}, Color::Rgb(170, 80, 20), 20 * u);
    shape(ShapeKind::RoundedRect, button, Color::Rgb(255, 140, 40), 20 * u);
    text("Call a train", button, 30 * u, Color::white());
  }

 private:
  std::string counter_;
};

}  // namespace

void BuildDemoScene(Engine& engine, Scene&) { engine.CreateObject("Demo station")->AddComponent<DemoStation>(); }

}  // namespace ws::app
