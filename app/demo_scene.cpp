/*
 * Fills an engine with a sample station and the components that animate it. Small helpers create
 * world sprites and anchored interface boxes, and the builder calls them parent first, since each
 * child needs its parent's transform. The train's parts hang from one moving object, while the
 * interface's values are recomputed from the clock by a component on the canvas. That component
 * uses its pointers unchecked, so the builder must set them before the first update.
 */
#include "app/demo_scene.h"

#include <cmath>
#include <string>

#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws::app {

namespace {

/// Rolls along x and comes round again.
class DemoTrain final : public Component {
 public:
  float speed = 2.2f;  ///< world units per second
  void Update() override {
    Vector3 p = transform()->position();
    p.x += speed * Time::deltaTime();
    // Jumps to the left end and drops the overshoot. The 24 units take about 11 seconds at the
    // default speed.
    if (p.x > 12) p.x = -12;
    transform()->SetPosition(p);
  }
};

/// Bobs up and down about where it started.
class DemoBob final : public Component {
 public:
  // Radians added to the sine, so that several bobbing objects need not move in step.
  float phase = 0;
  // The resting place is read here, so the object must be in position before Start runs; moving it
  // later has no lasting effect, because Update writes from this base.
  void Start() override { base_ = transform()->localPosition(); }
  void Update() override {
    Vector3 p = base_;
    // Computed from the base and not added to the last position, so no error builds up. The swing
    // is 0.06 units each way, about once every 2.1 seconds.
    p.y += 0.06f * std::sin(Time::time() * 3 + phase);
    transform()->SetLocalPosition(p);
  }

 private:
  Vector3 base_;
};

/// The interface's moving parts: a counter, a bar, a timer dial and a pulsing hint.
class DemoHud final : public Component {
 public:
  Text* counter = nullptr;
  Image* bar = nullptr;
  Image* dial = nullptr;
  CanvasGroup* hint = nullptr;
  int coins = 120;
  void Update() override {
    const float t = Time::time();
    // Gains three a second on top of the starting count: 150 after ten seconds.
    const int shown = coins + static_cast<int>(t * 3);
    // The string is rebuilt only when the number changes, not every frame. The initial -1 differs
    // from any count of zero or more, so the first update writes the text.
    if (shown != lastShown_) {
      lastShown_ = shown;
      counter->text = std::to_string(shown);
    }
    // Fills from empty in eight seconds and starts over: at t = 10 it stands at 0.25.
    bar->fillAmount = std::fmod(t / 8.f, 1.f);
    // Runs the other way, draining from full in ten seconds: at t = 4 it stands at 0.6.
    dial->fillAmount = 1 - std::fmod(t / 10.f, 1.f);
    // Swings between 0.1 and 1, so the hint never fades out completely.
    hint->alpha = 0.55f + 0.45f * std::sin(t * 2.5f);
  }

 private:
  int lastShown_ = -1;
};

// Position and scale are local: with a parent they are relative to it, without one they are world
// values.
GameObject* WorldSprite(Engine& e, const char* name, const Sprite* sprite, Vector3 at, Vector3 scale, int order,
                        Transform* parent = nullptr) {
  GameObject* g = e.CreateObject(name, parent);
  g->transform()->SetLocalPosition(at);
  g->transform()->SetLocalScale(scale);
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  return g;
}

// Anchors and pivot share one point, so that point of the box is pinned to the same point of the
// parent and `position` is the offset between them. For example, {1, 1} with {-20, -28} puts the
// top-right corner 20 left of and 28 below the parent's. With both anchors equal, the size delta
// is the size itself.
RectTransform* Ui(Engine& e, const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* g = CreateUiObject(e, name, parent);
  RectTransform* rt = GetRectTransform(g);
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

Image* UiImage(Engine& e, const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
               const Sprite* sprite) {
  auto* image = Ui(e, name, parent, anchor, position, size)->gameObject()->AddComponent<Image>();
  image->sprite = sprite;
  return image;
}

// The text stretches over its parent, so the parent decides its size; a text that needs a box of
// its own gets one from Ui first.
Text* UiText(Engine& e, const char* name, Transform* parent, std::string text, float size, Color color) {
  GameObject* g = CreateUiObject(e, name, parent);
  GetRectTransform(g)->Stretch();
  auto* t = g->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->color = color;
  // Otherwise a label lying over a button could take the pointer from it.
  t->raycastTarget = false;
  return t;
}

}  // namespace

void BuildDemoScene(Engine& e, Scene&) {
  // The world: 10 units high through the camera.
  GameObject* cam = e.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = Color::Rgb(135, 196, 235);

  WorldSprite(e, "Ground", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(116, 178, 92)), {0, -3.6f, 0}, {20, 3, 1}, -10);
  WorldSprite(e, "Platform", Sprites::Get("platform"), {0, -1.45f, 0}, {1.6f, 0.6f, 1}, -8);
  WorldSprite(e, "Rails", Sprites::Get("rails"), {0, -2.7f, 0}, {2, 1, 1}, -6);
  const char* shops[3] = {"pizzeria", "gelateria", "fish_shop"};
  for (int i = 0; i < 3; ++i) {
    const float x = -5.f + 5.f * static_cast<float>(i);
    WorldSprite(e, "Shop sign", Sprites::MakeShape(Sprite::Shape::RoundedRect, Color::Rgb(250, 236, 210), {100, 100}, 0.15f),
                {x, 1.2f, 0}, {2.4f, 2.2f, 1}, -4);
    WorldSprite(e, shops[i], Sprites::Get(shops[i]), {x, 1.3f, 0}, {1.5f, 1.5f, 1}, -3);
  }
  const char* people[4] = {"customer_girl", "customer_grandma", "customer_man", "customer_dog"};
  for (int i = 0; i < 4; ++i) {
    GameObject* p = WorldSprite(e, people[i], Sprites::Get(people[i]), {-3.5f + 1.3f * static_cast<float>(i), -0.8f, 0},
                                {0.9f, 0.9f, 1}, 0);
    // Phases 0 to 3 keep the four from bobbing together.
    p->AddComponent<DemoBob>()->phase = static_cast<float>(i);
  }

  // An empty parent carries the motion; locomotive, carriages and smoke source are placed relative
  // to it and follow along.
  GameObject* train = e.CreateObject("Train");
  train->transform()->SetPosition({-6, -2.15f, 0});
  train->AddComponent<DemoTrain>();
  WorldSprite(e, "Locomotive", Sprites::Get("locomotive"), {0, 0, 0}, {1.4f, 1.4f, 1}, 2, train->transform())
      ->GetComponent<SpriteRenderer>()
      ->flipX = true;
  // The carriages trail at -1.4 and -2.8, behind a train that moves towards positive x.
  for (int k = 1; k <= 2; ++k)
    WorldSprite(e, "Carriage", Sprites::Emoji("🚃"), {-1.4f * static_cast<float>(k), 0, 0}, {1.4f, 1.4f, 1}, 2, train->transform())
        ->GetComponent<SpriteRenderer>()
        ->flipX = true;
  GameObject* smoke = e.CreateObject("Smoke", train->transform());
  smoke->transform()->SetLocalPosition({0.35f, 0.6f, 0});
  auto* ps = smoke->AddComponent<ParticleSystem>();
  ps->sprite = "smoke";
  ps->main.startLifetime = {1.2f, 1.8f};
  ps->main.startSpeed = {0.5f, 0.9f};
  ps->main.startSize = {0.35f, 0.5f};
  // Puffs already released stay where they are in the world while the train moves on, which leaves
  // a trail.
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  // With lifetimes of 1.2 to 1.8 seconds, this keeps roughly six to nine puffs alive.
  ps->emission.rateOverTime = 5;
  ps->shape.type = ParticleSystem::ShapeModule::Type::Cone;
  ps->shape.direction = {-0.3f, 1};
  ps->shape.radius = 0.05f;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.endMultiplier = 2.2f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.end = Color::white().WithAlpha(0);
  ps->sortingOrder = 3;

  // The interface, laid out for 1280×720 and stretched with the screen.
  Canvas* canvas = CreateCanvas(e, "Interface", 0);
  Transform* root = canvas->transform();
  Text* title = UiText(e, "Title", Ui(e, "Title box", root, {0.5f, 1}, {0, -12}, {600, 80}), "Whistlestop", 56, Color::white());
  title->fontStyle = FontStyle::Bold;

  Image* purse = UiImage(e, "Purse", root, {0, 1}, {20, -20}, {220, 56}, Sprites::Get("panel_dark"));
  UiImage(e, "Coin", purse->transform(), {0, 0.5f}, {8, 0}, {44, 44}, Sprites::Get("coin"))->raycastTarget = false;
  // The box starts at 64, leaving 12 after the coin, which ends at 8 + 44 = 52. The text here is a
  // placeholder until the counter's first update.
  Text* counter = UiText(e, "Coins", Ui(e, "Coins box", purse->transform(), {0, 0.5f}, {64, 0}, {148, 48}), "120", 30,
                         Color::Rgb(255, 222, 90));
  counter->alignment = TextAnchor::MiddleLeft;

  Image* barBack = UiImage(e, "Bar", root, {1, 1}, {-20, -28}, {320, 36}, Sprites::Get("bar_back"));
  // Same size as its back and centred on it, so a full bar covers it exactly.
  Image* bar = UiImage(e, "Bar fill", barBack->transform(), {0.5f, 0.5f}, {0, 0}, {320, 36}, Sprites::Get("bar_fill"));
  bar->fillMethod = FillMethod::Horizontal;

  Image* dialBack = UiImage(e, "Timer", root, {1, 0.5f}, {-30, 80}, {96, 96}, Sprites::Get("circle"));
  dialBack->color = Color::Rgb(40, 40, 60).WithAlpha(0.5f);
  Image* dial = UiImage(e, "Timer fill", dialBack->transform(), {0.5f, 0.5f}, {0, 0}, {96, 96}, Sprites::Get("circle"));
  dial->color = Color::Rgb(255, 170, 60);
  dial->fillMethod = FillMethod::Radial360;
  // For a full-circle fill, origin 2 is the top.
  dial->fillOrigin = 2;
  UiImage(e, "Clock", dialBack->transform(), {0.5f, 0.5f}, {0, 0}, {52, 52}, Sprites::Get("clock"));

  Image* call = UiImage(e, "Call a train", root, {0.5f, 0}, {0, 28}, {280, 76}, Sprites::Get("button"));
  auto* button = call->gameObject()->AddComponent<Button>();
  UiText(e, "Label", call->transform(), "Call a train", 30, Color::white());
  auto* chime = call->gameObject()->AddComponent<AudioSource>();
  chime->clip = "Chime";
  // The handler holds plain pointers to both components, so the sound and the smoke must live as
  // long as the button can be clicked.
  button->onClick.Subscribe([chime, ps] {
    chime->Play();
    ps->Emit(12);
  });

  // Sits 12 above the button, whose top edge is at 28 + 76 = 104.
  RectTransform* hintBox = Ui(e, "Hint", root, {0.5f, 0}, {0, 116}, {360, 40});
  // The group is on the box, so changing its alpha fades the text inside.
  auto* group = hintBox->gameObject()->AddComponent<CanvasGroup>();
  UiText(e, "Hint text", hintBox, "Tap the button to call a train", 22, Color::Rgb(30, 50, 70));

  auto* music = cam->AddComponent<AudioSource>();
  music->clip = "BackgroundMusic";
  music->loop = true;
  music->volume = 0.6f;
  music->playOnAwake = true;

  auto* hud = canvas->gameObject()->AddComponent<DemoHud>();
  hud->counter = counter;
  hud->bar = bar;
  hud->dial = dial;
  hud->hint = group;
}

}  // namespace ws::app
