/*
 * Builds the common shell of a minigame scene and returns pointers to its parts. The world, camera
 * and session come before the interface, because the canvas takes the camera and the result
 * screens take the session and a star burst placed in the world. Children of the canvas root are
 * added in drawing order, from the play area to the leave button, so moving a block changes what
 * covers what. The hand, result screens and stars are built complete and switched off, ready to be
 * shown later.
 */
#include "minigames/kit/minigame_frame.h"

#include "camera_ui/canvas_helper.h"
#include "minigames/kit/pin_over_interface.h"
#include "minigames/minigame_lose_ui.h"
#include "minigames/minigame_session.h"
#include "minigames/ui_victory.h"
#include "minigames/unload_shop_scene.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {
namespace {
using namespace kit;

// Over the station's interface (10) and under the advertisement (100).
constexpr int kBackdropOrder = 30;
// Must stay above kBackdropOrder, or the backdrop would cover the interface.
constexpr int kCanvasOrder = 31;

// `root` is the object to switch on to show the screen; `panel` is the part that pops in.
struct Result {
  GameObject* root = nullptr;
  RectTransform* panel = nullptr;
};

// A dimmed screen with a panel that pops in from small: a face and a title.
Result ResultScreen(Transform* canvas, const char* name, const Words& title, const char* face, Color color) {
  Image* dim = Backdrop(canvas, {.name = name, .sprite = Sprites::Get("overlay")});
  Image* panel = Picture(dim->transform(), {.name = "Panel", .size = {560, 360}, .sprite = Sprites::Get("panel")});
  // Only the starting size of the pop: 560 by 360 appears as 112 by 72 until whoever shows the
  // screen scales the panel up.
  panel->transform()->SetLocalScale({0.2f, 0.2f, 1});
  Picture(panel->transform(), {.name = "Face", .position = {0, 50}, .size = {150, 150}, .sprite = Sprites::Get(face)});
  Label(panel->transform(), {.name = "Title", .anchor = kBottom, .position = {0, 40}, .size = {520, 70}, .text = title,
                             .fontSize = 52, .color = color, .bold = true});
  // The whole screen hangs under the dimmer, so switching this one object hides or shows
  // everything.
  dim->gameObject()->SetActive(false);
  return {dim->gameObject(), panel->rectTransform()};
}

AudioSource* Sound(GameObject* g, const char* clip) {
  auto* source = g->AddComponent<AudioSource>();
  source->clip = clip;
  return source;
}

// Stars that burst once over `over` when shown.
GameObject* Stars(Engine& e, Transform* world, Camera* camera, RectTransform* over) {
  GameObject* g = MakeStarBurst(e, "VictoryParticle", world, 24, 0.5f, true)->gameObject();
  // The stars are world objects while the panel belongs to the canvas, so the pin gets both the
  // panel and the camera that relates the two.
  auto* pin = g->AddComponent<PinOverInterface>();
  pin->Target = over;
  pin->SceneCamera = camera;
  // The burst plays on awake and does not loop, so it stays off until the victory; shown earlier,
  // it would already be spent.
  g->SetActive(false);
  return g;
}

}  // namespace

// All the stars leave together at time 0 and live 0.5 to 1 s, which bounds the effect at one
// second. `onShow` becomes playOnAwake; without it the caller has to play the system for each
// burst.
ParticleSystem* MakeStarBurst(Engine& e, const std::string& name, Transform* parent, int count, float radius, bool onShow) {
  auto* stars = e.CreateObject(name, parent)->AddComponent<ParticleSystem>();
  stars->sprite = "star";
  stars->main.loop = false;
  stars->main.playOnAwake = onShow;
  stars->main.duration = 0.5f;
  stars->main.startLifetime = {0.5f, 1.0f};
  stars->main.startSpeed = {1.5f, 4.5f};
  stars->main.startSize = {0.3f, 0.65f};
  stars->main.gravityModifier = 0.3f;
  // No steady stream, so `count` is the exact number of stars in a burst.
  stars->emission.rateOverTime = 0;
  stars->emission.bursts = {{0, count}};
  stars->shape.radius = radius;
  stars->sizeOverLifetime.enabled = true;
  // Stars shrink as they age: one that starts at 0.6 ends at 0.09.
  stars->sizeOverLifetime.endMultiplier = 0.15f;
  stars->sortingOrder = 10;
  return stars;
}

Vector3 MinigameFrame::WorldAt(Vector2 viewport) const {
  // The depth of 10 matches the camera's place at z -10, so the point lands on the world's z = 0
  // plane. A frame without a camera gives the world's origin.
  return camera ? camera->ViewportToWorldPoint({viewport.x, viewport.y, 10}) : kWorldOrigin;
}

MinigameFrame BuildMinigameFrame(Engine& e, const MinigameFrameDef& def) {
  MinigameFrame f;
  Canvas* back = CreateCanvas(e, def.name + "Backdrop", kBackdropOrder);
  Backdrop(back->transform(), {.name = "Backdrop", .sprite = Sprites::MakeShape(Sprite::Shape::Rect, def.backdrop)});
  CanvasHelper::AddWithSafeArea(*back);  // empty: the backdrop fills the whole screen

  GameObject* world = e.CreateObject(def.name + "World");
  world->transform()->SetPosition(MinigameFrame::kWorldOrigin);
  f.world = world->transform();
  GameObject* cameraObject = e.CreateObject(def.name + "Camera", f.world);
  // Local to the world root, so the camera ends up at (0, -2000, -10), looking at objects placed
  // around the root's own zero.
  cameraObject->transform()->SetLocalPosition({0, 0, -10});
  f.camera = cameraObject->AddComponent<Camera>();
  f.camera->ownSceneOnly = true;
  f.camera->orthographicSize = def.cameraSize;
  f.camera->depth = 1;

  f.session = e.CreateObject(def.name + "Session")->AddComponent<MinigameSession>();

  f.canvas = CreateCanvas(e, def.name + "Canvas", kCanvasOrder);
  f.canvas->worldCamera = f.camera;
  // What the minigame shows stays clear of a notch.
  Transform* root = CanvasHelper::AddWithSafeArea(*f.canvas);
  f.playArea = Fill(root, "PlayArea");

  if (def.clock) {
    Transform* clock = Picture(root, {.name = "Clock", .anchor = kTopLeft, .position = {20, -20}, .size = {300, 70},
                                      .sprite = Sprites::Get("panel_dark")})
                           ->transform();
    Picture(clock, {.name = "Icon", .anchor = kLeft, .position = {8, 0}, .size = {54, 54}, .sprite = Sprites::Get("clock")});
    f.clockFill = Picture(clock, {.name = "TimerFill", .anchor = kLeft, .position = {70, 0}, .size = {150, 24},
                                  .sprite = Sprites::Get("bar_fill"), .stretch = true});
    f.clockText = Label(clock, {.name = "Seconds", .anchor = kRight, .position = {-8, 0}, .size = {70, 60},
                                .text = Literal(std::to_string(def.seconds)), .fontSize = 34, .color = Color::white(),
                                .bold = true});
  }
  if (!def.title.empty()) {
    // A sliding banner starts 200 units up, more than its height of 110, so none of it shows.
    // Otherwise it starts at 0, where the slide would have ended.
    Image* banner = Picture(root, {.name = "Banner", .anchor = kTop, .position = {0, def.slideBanner ? MinigameFrame::kBannerStartY : 0},
                                   .size = {600, 110}, .sprite = Sprites::Get("panel"), .stretch = true});
    f.banner = banner->rectTransform();
    Label(f.banner, {.name = "Title", .anchor = kTop, .position = {0, -8}, .size = {580, 50}, .text = def.title,
                     .fontSize = 36, .bold = true});
    Label(f.banner, {.name = "Hint", .anchor = kBottom, .position = {0, 8}, .size = {580, 52}, .text = def.hint,
                     .fontSize = 21});
  }
  if (def.hand) {
    f.hand = Picture(root, {.name = "HandTutorial", .size = {96, 96}, .sprite = Sprites::Get("hand")});
    f.hand->gameObject()->SetActive(false);
  }

  Result victory = ResultScreen(root, "VictoryText", def.victoryTitle, "happy", Color::Rgb(40, 140, 60));
  // Added to a screen that is already switched off, so its panel, sound, stars and session are all
  // filled in before it is shown.
  auto* won = victory.root->AddComponent<UIVictory>();
  won->WinRectTransform = victory.panel;
  won->AudioFeedback = Sound(victory.root, "Victory");
  won->VictoryParticle = Stars(e, f.world, f.camera, victory.panel);
  won->ease = def.resultEase;
  won->Session = f.session;
  f.victory = victory.root;

  Result lose = ResultScreen(root, "LoseImage", def.loseTitle, "angry", Color::Rgb(190, 50, 40));
  auto* lost = lose.root->AddComponent<MinigameLoseUI>();
  lost->LoseRectTransform = lose.panel;
  lost->LoseSound = Sound(lose.root, "Lose");
  lost->ease = def.resultEase;
  lost->Session = f.session;
  f.lose = lose.root;

  // Over the result screens too: leaving then ends the visit with the result they show.
  if (def.leave) {
    ButtonParts leave = MakeButton(root, {.name = "Leave", .anchor = kTopRight, .position = {-20, -20}, .size = {150, 64},
                                          .label = Key("minigame.leave"), .style = ButtonStyle::Red});
    f.leave = leave.back->gameObject()->AddComponent<UnloadShopScene>();
    f.leave->Session = f.session;
    f.leaveButton = leave.button;
    // The handler copies this pointer because `f` is a local returned by value; capturing `f` by
    // reference would leave the click with a dangling reference.
    UnloadShopScene* control = f.leave;
    leave.button->onClick.Subscribe([control] { control->UnloadShop(); });
  }
  return f;
}

}  // namespace ws
