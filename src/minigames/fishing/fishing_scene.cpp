/*
 * Assembles the pond in the world and the rod, bar and controls on the canvas, and wires them
 * together through the FishingParts it returns. The fish and hook come first, since the hook
 * points at the fish and the line at the hook. BuildBar then creates the marker, which
 * BuildControls needs for the pull button, and only after both can the hook be given the bar,
 * marker and button. The bar and the button start inactive. A press of the button goes to the
 * marker's StopMoveUpAndDown, which judges the catch.
 */
#include "minigames/fishing/fishing_scene.h"

#include "minigames/fishing/fish.h"
#include "minigames/fishing/fish_manager.h"
#include "minigames/fishing/fishing_content.h"
#include "minigames/fishing/grabbbling.h"
#include "minigames/fishing/small_line_fishing.h"
#include "minigames/fishing/sprite_line.h"
#include "minigames/fishing/test_move_sprite.h"
#include "platform/input/input.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "ui_kit/kit.h"

namespace ws {

namespace {

// A null sprite means that the content gives none, and the one registered under the fallback name
// is used.
const Sprite* Named(const Sprite* sprite, const char* fallback) { return sprite ? sprite : Sprites::Get(fallback); }

SpriteRenderer* WorldPicture(Engine& e, const char* name, Transform* parent, const Sprite* sprite, Vector2 at, float size,
                             int order) {
  GameObject* g = e.CreateObject(name, parent);
  g->transform()->SetLocalPosition({at.x, at.y, 0});
  g->transform()->SetLocalScale({size, size, 1});
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  return r;
}

// The bar: a dark panel, and inside it a frame scaled to bar units, where the marker sweeps and
// the target line sits in its winning zone (as tall as the distance that still wins, each way).
void BuildBar(const FishingContent& c, Transform* canvas, FishingParts& parts) {
  // The extra 0.3 bar units leave 0.15 beyond each end of the default sweep: (1.1 + 1.1 + 0.3) *
  // 120 = 300 canvas units.
  const float height = (c.markerMaxY - c.markerMinY + 0.3f) * c.barUnit;
  Image* back = kit::Picture(canvas, {.name = "FishingBar", .position = c.barPosition,
                                      .size = {c.barWidth * c.barUnit + 24, height}, .sprite = Sprites::Get("panel_dark"),
                                      .stretch = true});
  parts.bar = back->gameObject();
  RectTransform* units = kit::Rect(back->transform(), {.name = "BarUnits", .size = {0, 0}});
  // With this scale the children's positions and sizes are in bar units, so the marker's local y
  // can be compared directly with MinY, MaxY and the target's height.
  units->SetLocalScale({c.barUnit, c.barUnit, 1});
  kit::Picture(units, {.name = "Track", .size = {0.08f, c.markerMaxY - c.markerMinY}, .sprite = Sprites::White(),
                       .color = Color::Rgb(255, 255, 255, 90), .stretch = true});

  // The zone reaches minYDistance above and below its centre, the same distance the marker is
  // judged by: 0.15 gives a zone 0.3 high, 36 canvas units. The marker wins when its middle is
  // inside, not merely its edge.
  Image* target = kit::Picture(units, {.name = "TargetBarPos", .size = {c.barWidth, 2 * c.minYDistance},
                                       .sprite = Sprites::White(), .color = Color::Rgb(80, 220, 100, 230), .stretch = true});
  kit::Picture(target->transform(), {.name = "TargetLine", .size = {c.barWidth, 0.05f}, .sprite = Sprites::White(),
                                     .color = Color::white(), .stretch = true});
  parts.target = target->gameObject();

  Image* marker = kit::Picture(units, {.name = "SmallLine", .size = {c.barWidth * 1.15f, 0.07f},
                                       .sprite = Sprites::White(), .color = Color::Rgb(255, 196, 0), .stretch = true});
  kit::Picture(marker->transform(), {.name = "Arrow", .position = {-c.barWidth * 0.72f, 0}, .size = {0.22f, 0.22f},
                                     .sprite = Sprites::Get("triangle"), .color = Color::Rgb(255, 196, 0), .stretch = true})
      ->transform()
      ->SetLocalEulerZ(-90);
  auto* line = marker->gameObject()->AddComponent<SmallLineFishing>();
  line->MinY = c.markerMinY;
  line->MaxY = c.markerMaxY;
  line->YVelocity = c.markerSpeed;
  line->MinYDistance = c.minYDistance;
  line->TargetBarPos = target->gameObject();
  parts.marker = line;
  parts.bar->SetActive(false);
}

void BuildControls(const FishingContent& c, Transform* canvas, FishingParts& parts) {
  // The stick: the whole base is the handle.
  Image* base = kit::Picture(canvas, {.name = "Stick", .position = c.stickPosition, .size = {c.stickSize, c.stickSize},
                                      .sprite = Sprites::Get("circle"), .color = Color::Rgb(20, 40, 60, 110),
                                      .stretch = true, .raycastTarget = true});
  kit::Picture(base->transform(), {.name = "Rim", .size = {c.stickSize, c.stickSize}, .sprite = Sprites::Get("ring"),
                                   .color = Color::Rgb(255, 255, 255, 200), .stretch = true});
  Image* knob = kit::Picture(base->transform(), {.name = "Knob", .size = {c.stickSize * 0.42f, c.stickSize * 0.42f},
                                                 .sprite = Sprites::Get("circle"), .color = Color::Rgb(245, 245, 245),
                                                 .stretch = true});
  parts.stick = base->gameObject()->AddComponent<OnScreenStick>();
  parts.stick->knob = knob->rectTransform();

  Image* pick = kit::Picture(canvas, {.name = "PickFishButton", .position = c.pickPosition, .size = c.pickSize,
                                      .sprite = Sprites::Get("button_green"), .stretch = true, .raycastTarget = true});
  kit::Picture(pick->transform(), {.name = "Icon", .position = {-c.pickSize.x * 0.3f, 0},
                                   .size = {c.pickSize.y * 0.7f, c.pickSize.y * 0.7f}, .sprite = Sprites::Get("fishing_rod")});
  kit::Label(pick->transform(), {.name = "Label", .position = {c.pickSize.x * 0.12f, 0},
                                 .size = {c.pickSize.x * 0.62f, c.pickSize.y}, .text = kit::Key("fishing.pull"),
                                 .fontSize = 38, .color = Color::white(), .bold = true});
  parts.pick = pick->gameObject()->AddComponent<HoldButton>();
  parts.pick->keys = {KeyCode::Space, KeyCode::Return};
  // The pointer is copied out so that the callback holds the marker itself and not a reference to
  // parts, which is a local of the caller and gone by the time a press comes. BuildBar must have
  // set it by now.
  SmallLineFishing* marker = parts.marker;
  parts.pick->onPress.Subscribe([marker] { marker->StopMoveUpAndDown(); });
  // The bot takes an active button as the sign to pull instead of steer, so showing it early would
  // change how it plays.
  pick->gameObject()->SetActive(false);
}

}  // namespace

FishingParts BuildFishingParts(Engine& e, const FishingContent& c, Transform* world, Transform* canvas) {
  FishingParts parts;

  // The pond.
  SpriteRenderer* pond = WorldPicture(e, "Pond", world, Named(c.pondSprite, "water"), c.pondCenter, 1, 0);
  // Fits each axis on its own, so the picture may be stretched out of proportion to fill pondSize.
  // The scale is 1 at this point: a picture 10 units wide in a pond 58 wide gets 5.8.
  pond->transform()->SetLocalScale({c.pondSize.x / pond->size().x * pond->transform()->localScale().x,
                                    c.pondSize.y / pond->size().y * pond->transform()->localScale().y, 1});

  SpriteRenderer* fishPicture = WorldPicture(e, "Fish", world, Named(c.fishSprite, "fish"), c.fishStart, c.fishSize, 2);
  GameObject* fishObject = fishPicture->gameObject();
  fishObject->tag = TestMoveSprite::kFishTag;
  auto* fishCollider = fishObject->AddComponent<BoxCollider2D>();
  fishCollider->SetIsTrigger(true);
  // At the default fish size of 5 this covers 4 by 2.75 scene units.
  fishCollider->SetSize({0.8f, 0.55f});  // scaled with the picture
  parts.fish = fishObject->AddComponent<Fish>();

  SpriteRenderer* hookPicture = WorldPicture(e, "Hook", world, Named(c.hookSprite, "hook"), c.hookStart, c.hookSize, 4);
  GameObject* hookObject = hookPicture->gameObject();
  auto* hookCollider = hookObject->AddComponent<CircleCollider2D>();
  hookCollider->SetIsTrigger(true);
  // The object's scale multiplies the collider as well, so the radius is divided by it first: 1 /
  // 3.2 = 0.3125, which the scale of 3.2 brings back to 1 scene unit. The reader keeps hookSize at
  // 0.1 or more, so the divisor is not zero.
  hookCollider->SetRadius(c.hookRadius / c.hookSize);
  auto* hook = hookObject->AddComponent<TestMoveSprite>();
  // FishingStrategy also divides by this speed to work out how long to hold the stick: a fish 3
  // units away at speed 12 takes about 15 frames of 1/60 second.
  hook->HorizontalSpeed = c.hookSpeed;
  hook->MinX = c.hookMinX;
  hook->MaxX = c.hookMaxX;
  hook->MinY = c.hookMinY;
  hook->MaxY = c.hookMaxY;
  hook->fish = parts.fish;
  hook->SoundFeedback = hookObject->AddComponent<AudioSource>();
  hook->SoundFeedback->clip = c.hookedSound;
  // Drops of water thrown up when the hook reaches the fish.
  auto* splash = e.CreateObject("EnterFishParticle", hookObject->transform())->AddComponent<ParticleSystem>();
  splash->sprite = "sweat";
  splash->main.playOnAwake = false;
  splash->main.loop = false;
  splash->main.duration = 0.5f;
  splash->main.startLifetime = {0.4f, 0.8f};
  splash->main.startSpeed = {4, 9};
  splash->main.startSize = {0.8f, 1.5f};
  splash->main.gravityModifier = 1;
  // With no steady flow, each play throws a single burst of 10 drops at its start.
  splash->emission.rateOverTime = 0;
  splash->emission.bursts = {{0, 10}};
  splash->shape.radius = 0.5f;
  splash->sortingOrder = 10;
  hook->EnterFishParticle = splash;
  parts.hook = hook;

  // The rod at the top, its line down to the hook.
  parts.rod = kit::Rect(canvas, {.name = "Canna", .position = c.rodPosition, .size = {0, 0}});
  Image* pole = kit::Picture(parts.rod, {.name = "Pole", .size = {16, c.rodLength}, .sprite = Sprites::Get("button"),
                                         .color = Color::Rgb(150, 96, 52), .stretch = true});
  // The reel and the tip are children of the pole, so they take this lean with them. With the
  // default 38 degrees and length 230 the tip lies about 115 units from the pole's middle, near
  // (379, 296) on the canvas.
  pole->rectTransform()->SetLocalEulerZ(c.rodAngle);
  pole->sprite = Sprites::MakeShape(Sprite::Shape::RoundedRect, Color::white(), {16, 300}, 0.5f);
  kit::Picture(pole->transform(), {.name = "Reel", .position = {14, -c.rodLength * 0.3f}, .size = {44, 44},
                                   .sprite = Sprites::Get("circle"), .color = Color::Rgb(90, 90, 100), .stretch = true});
  RectTransform* tip = kit::Rect(pole->transform(), {.name = "GunTip", .anchor = kit::kTop, .size = {4, 4}});
  SpriteRenderer* lineSprite = WorldPicture(e, "FishingLine", world, Sprites::White(), c.hookStart, 1, 3);
  lineSprite->color = Color::Rgb(250, 250, 250, 220);
  // Grabbbling looks for a SpriteLine on its own object in Awake, so both go on this one, the
  // SpriteLine first.
  auto* line = lineSprite->gameObject()->AddComponent<SpriteLine>();
  line->width = c.lineWidth;
  parts.line = lineSprite->gameObject()->AddComponent<Grabbbling>();
  parts.line->gunTip = tip->gameObject();
  parts.line->Target = hookObject;
  hook->Canna = parts.rod;

  BuildBar(c, canvas, parts);
  BuildControls(c, canvas, parts);
  hook->FishingBar = parts.bar;
  hook->SmallLine = parts.marker;
  hook->PickFishButton = parts.pick;

  // The controller; the caller gives it its clock, screens and sound.
  GameObject* managerObject = e.CreateObject("FishManager", world);
  parts.manager = managerObject->AddComponent<FishManager>();
  parts.manager->StartSeconds = c.startSeconds;
  auto* bgm = managerObject->AddComponent<AudioSource>();
  bgm->clip = c.backgroundSound;
  bgm->loop = true;
  parts.manager->FishBGM = bgm;
  return parts;
}

}  // namespace ws
