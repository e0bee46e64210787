// The offscreen front end with known scenes: a world sprite, a text and a half-filled image
// land in the PNG where the camera and the layout put them; press tints, group alpha and masks
// change what shows; window events reach the engine.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "app/frontend.h"
#include "platform/media/camera.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "support/engine_fixture.h"

namespace ws::app {
namespace {

constexpr int kW = 640, kH = 360;

class ScreenshotTest : public ws::testing::EngineTest {
 protected:
  void TearDown() override {
    if (shot) SDL_FreeSurface(shot);
    frontend.reset();
    SDL_Quit();
  }
  void Open() {
    FrontendConfig config;
    config.display = {kW, kH, /*offscreen=*/true};
    config.audio = false;
    std::string error;
    frontend = Frontend::Open(*engine, config, &error);
    ASSERT_TRUE(frontend) << error;
  }
  void Shoot() {
    frontend->Draw();
    std::string error;
    const std::string path = (dataDir.path() / "shot.png").string();
    ASSERT_TRUE(frontend->display().SavePng(path, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
  }
  uint32_t At(float x, float y) const {  // engine pixels: origin bottom-left
    int px = static_cast<int>(x), row = kH - 1 - static_cast<int>(y);
    return static_cast<const uint32_t*>(shot->pixels)[row * (shot->pitch / 4) + px] & 0xFFFFFF;
  }
  int Differing(const Rect& r, uint32_t from) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) n += At(static_cast<float>(x), static_cast<float>(y)) != from;
    return n;
  }

  std::unique_ptr<Frontend> frontend;
  SDL_Surface* shot = nullptr;
};

TEST_F(ScreenshotTest, SpriteTextAndFilledImageShowWhereTheLayoutSays) {
  const uint32_t sky = 0x2040A0;
  RectTransform *label = nullptr, *bar = nullptr;
  LoadScene("Known", [&](Engine& e, Scene&) {
    GameObject* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 5;  // 36 pixels per unit on a 360-pixel screen
    c->backgroundColor = Color::Rgb(0x20, 0x40, 0xA0);
    GameObject* coin = e.CreateObject("Coin");
    coin->transform()->SetPosition({-4, 1, 0});
    coin->transform()->SetLocalScale({2, 2, 1});
    coin->AddComponent<SpriteRenderer>()->sprite = Sprites::Get("coin");

    Canvas* canvas = CreateCanvas(e, "Interface");
    GameObject* t = CreateUiObject(e, "Label", canvas->transform());
    label = GetRectTransform(t);
    label->SetAnchors({1, 1}, {1, 1});
    label->SetPivot({1, 1});
    label->SetSizeDelta({400, 120});
    label->SetAnchoredPosition({-20, -20});
    auto* text = t->AddComponent<Text>();
    text->text = "Whistlestop";
    text->fontSize = 64;
    text->color = Color::white();

    GameObject* b = CreateUiObject(e, "Bar", canvas->transform());
    bar = GetRectTransform(b);
    bar->SetAnchors({0.5f, 0}, {0.5f, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetSizeDelta({600, 80});
    bar->SetAnchoredPosition({0, 40});
    auto* image = b->AddComponent<Image>();
    image->sprite = Sprites::Get("white");
    image->color = Color::Rgb(230, 20, 20);
    image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = 0.5f;
  });
  Open();
  StepFrames(2);
  Shoot();

  // The coin: 2 units wide at x = -4, y = 1 → a 72-pixel box centred on (176, 216).
  const Rect coin{176 - 36, 216 - 36, 72, 72};
  EXPECT_GT(Differing(coin, sky), 72 * 72 / 2);
  EXPECT_EQ(Differing({coin.xMax() + 2, coin.y, 30, coin.height}, sky), 0);
  EXPECT_EQ(Differing({coin.x, coin.y - 32, coin.width, 30}, sky), 0);

  // The text inside the label's rectangle (the canvas is half scale on this screen).
  const Rect l = label->worldRect();
  EXPECT_NEAR(l.xMax(), kW - 10, 0.5f);
  EXPECT_NEAR(l.width, 200, 0.5f);
  int white = 0;
  for (int y = static_cast<int>(l.y); y < static_cast<int>(l.yMax()); ++y)
    for (int x = static_cast<int>(l.x); x < static_cast<int>(l.xMax()); ++x) white += At(static_cast<float>(x), static_cast<float>(y)) == 0xFFFFFF;
  EXPECT_GT(white, 100);
  EXPECT_EQ(Differing({l.x, l.y - 20, l.width, 18}, sky), 0);

  // The bar: its left half red, its right half the sky.
  const Rect r = bar->worldRect();
  EXPECT_NEAR(r.width, 300, 0.5f);
  EXPECT_EQ(At(r.x + r.width * 0.25f, r.center().y), 0xE61414u);
  EXPECT_EQ(Differing({r.x + 1, r.y + 1, r.width / 2 - 2, r.height - 2}, 0xE61414), 0);
  EXPECT_EQ(Differing({r.center().x + 1, r.y + 1, r.width / 2 - 2, r.height - 2}, sky), 0);
}

TEST_F(ScreenshotTest, ARawImageShowsWhatItsCameraDrewIntoItsRenderTarget) {
  RectTransform* picture = nullptr;
  LoadScene("Minimap", [&](Engine& e, Scene&) {
    GameObject* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::Rgb(0x20, 0x40, 0xA0);
    // A second camera far off, looking at a green square on a red ground, into a target.
    GameObject* mapCam = e.CreateObject("MapCamera");
    mapCam->transform()->SetPosition({100, 0, -10});
    auto* map = mapCam->AddComponent<Camera>();
    map->orthographicSize = 2;
    map->backgroundColor = Color::Rgb(200, 0, 0);
    map->targetTexture = std::make_shared<RenderTarget>(RenderTarget{"Map", 100, 100});
    GameObject* square = e.CreateObject("Square");
    square->transform()->SetPosition({100, 0, 0});
    auto* r = square->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(0, 200, 0));  // 1×1 world unit

    Canvas* canvas = CreateCanvas(e, "Interface");
    GameObject* g = CreateUiObject(e, "Map", canvas->transform());
    picture = GetRectTransform(g);
    picture->SetSizeDelta({200, 200});  // 100 screen pixels on this half-scale screen
    g->AddComponent<RawImage>()->renderTarget = map->targetTexture;
  });
  Open();
  StepFrames(2);
  Shoot();
  const Rect r = picture->worldRect();
  EXPECT_EQ(At(r.x + 5, r.y + 5), 0xC80000u) << "the target camera's ground";
  EXPECT_EQ(At(r.center().x, r.center().y), 0x00C800u) << "what it looks at, in the middle";
  EXPECT_EQ(At(r.x - 5, r.y - 5), 0x2040A0u) << "the main camera's world around it";
}

TEST_F(ScreenshotTest, PressedButtonGroupAlphaAndMaskChangeWhatShows) {
  // On black: a white button held down, a white image under a half-transparent group, and a
  // white world square that shows only inside a smaller mask.
  Button* button = nullptr;
  LoadScene("Looks", [&](Engine& e, Scene&) {
    GameObject* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 5;
    c->backgroundColor = Color::black();
    GameObject* square = e.CreateObject("Square");
    square->transform()->SetPosition({5, 0, 0});
    square->transform()->SetLocalScale({1, 1, 1});
    auto* r = square->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::MakeShape(Sprite::Shape::Rect, Color::white(), {200, 200});  // 2×2 units
    r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    GameObject* mask = e.CreateObject("Mask");
    mask->transform()->SetPosition({5, 0, 0});
    mask->AddComponent<SpriteMask>()->sprite = Sprites::MakeShape(Sprite::Shape::Rect, Color::white(), {100, 100});

    Canvas* canvas = CreateCanvas(e, "Interface");
    auto element = [&](const char* name, Vector2 centre) {
      GameObject* g = CreateUiObject(e, name, canvas->transform());
      GetRectTransform(g)->SetSizeDelta({160, 160});
      GetRectTransform(g)->SetAnchoredPosition(centre);
      g->AddComponent<Image>()->sprite = Sprites::Get("white");
      return g;
    };
    button = element("Button", {-400, 0})->AddComponent<Button>();
    element("Faded", {-100, 0})->AddComponent<CanvasGroup>()->alpha = 0.5f;
  });
  Open();
  StepFrames(1);
  engine->Get<EventSystem>().ProcessPointer(0, PointerPhase::Down, {120, 180});  // the button's centre
  ASSERT_TRUE(button->isPressed());
  Shoot();

  auto grey = [&](float x, float y) { return static_cast<int>(At(x, y) & 255); };
  EXPECT_NEAR(grey(120, 180), 199, 2);  // white × the pressed tint (0.78)
  EXPECT_NEAR(grey(270, 180), 128, 2);  // white at half alpha over black
  // The square spans x 464..536 on screen; the mask keeps its middle 36 pixels only.
  EXPECT_EQ(grey(500, 180), 255);
  EXPECT_EQ(grey(470, 180), 0);
  EXPECT_EQ(grey(500, 210), 0);
}

// A minigame over the station: its scene camera draws its own world, in its own units, between
// the canvas that covers the station and the canvas that holds the camera, wherever the main
// camera has gone; the station's world is not in its view.
TEST_F(ScreenshotTest, ASceneCameraDrawsItsOwnWorldBetweenTheCanvasesWhateverTheMainCameraDoes) {
  Camera* main = nullptr;
  LoadScene("Station", [&](Engine& e, Scene&) {
    GameObject* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    main = cam->AddComponent<Camera>();
    main->orthographicSize = 5;
    main->backgroundColor = Color::black();
    GameObject* square = e.CreateObject("Station square");
    square->AddComponent<SpriteRenderer>()->sprite = Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(255, 0, 0), {200, 200});
  });
  engine->RegisterScene("Minigame", [&](Engine& e, Scene&) {
    Canvas* cover = CreateCanvas(e, "Cover", 30);
    GameObject* back = CreateUiObject(e, "Backdrop", cover->transform());
    GetRectTransform(back)->Stretch();
    back->AddComponent<Image>()->sprite = Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(0, 0, 255));
    GameObject* cam = e.CreateObject("Scene Camera");
    cam->transform()->SetPosition({0, -2000, -10});
    auto* sceneCamera = cam->AddComponent<Camera>();
    sceneCamera->ownSceneOnly = true;
    sceneCamera->orthographicSize = 2;  // 90 pixels a unit on a 360-pixel screen
    GameObject* box = e.CreateObject("Box");
    box->transform()->SetPosition({1, -2000, 0});
    box->AddComponent<SpriteRenderer>()->sprite = Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(0, 255, 0), {100, 100});
    Canvas* front = CreateCanvas(e, "Front", 31);
    front->worldCamera = sceneCamera;
    GameObject* tag = CreateUiObject(e, "Tag", front->transform());
    GetRectTransform(tag)->SetSizeDelta({40, 40});
    GetRectTransform(tag)->SetAnchoredPosition({180, 0});  // over the box's middle
    tag->AddComponent<Image>()->sprite = Sprites::Get("white");
  });
  Open();
  ASSERT_TRUE(engine->LoadScene("Minigame", LoadSceneMode::Additive));
  for (Vector3 station : {Vector3{0, 0, -10}, Vector3{1.5f, -0.5f, -10}}) {
    main->transform()->SetPosition(station);
    main->orthographicSize = station.x > 0 ? 3 : 5;
    StepFrames(1);
    Shoot();
    // The box, 1 unit wide at 1 unit right of the scene camera: x 365..455 around (410, 180).
    EXPECT_EQ(At(410, 180), 0xFFFFFFu) << "the holding canvas draws over the world it holds";
    EXPECT_EQ(At(380, 180), 0x00FF00u);
    EXPECT_EQ(At(450, 210), 0x00FF00u);
    EXPECT_EQ(At(320, 180), 0x0000FFu) << "the station's square is under the cover, not in the scene's view";
    EXPECT_EQ(At(470, 180), 0x0000FFu);
    SDL_FreeSurface(shot);
    shot = nullptr;
  }
}

class HookProbe : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { log->push_back("quit"); }
};

TEST_F(ScreenshotTest, WindowEventsReachTheEngine) {
  std::vector<std::string> hooks;
  LoadScene("Hooks", [&](Engine& e, Scene&) { e.CreateObject("Probe")->AddComponent<HookProbe>()->log = &hooks; });
  Open();
  auto send = [&](Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event ev{};
    ev.type = type;
    ev.window.event = windowEvent;
    frontend->HandleEvent(ev);
  };
  send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);  // already paused: no second hook
  send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);

  frontend->Draw();
  const uint64_t made = frontend->renderer().stats().texturesCreated;
  send(SDL_RENDER_DEVICE_RESET);
  EXPECT_EQ(frontend->renderer().stats().deviceResets, 1u);

  SDL_Event f3{};
  f3.type = SDL_KEYDOWN;
  f3.key.keysym.sym = SDLK_F3;
  frontend->HandleEvent(f3);
  EXPECT_TRUE(frontend->overlay().visible);
  frontend->Draw();  // the overlay's panel and lines are baked anew after the reset
  EXPECT_GT(frontend->renderer().stats().texturesCreated, made);

  send(SDL_QUIT);
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_EQ(hooks, (std::vector<std::string>{"pause", "resume", "quit"}));
}

}  // namespace
}  // namespace ws::app
