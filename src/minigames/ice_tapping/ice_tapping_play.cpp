/*
 * Assembles the play area's objects under one root and wires them to the tap controller. The bar
 * comes first, since the goal mark needs its WinThreshold and the controller needs its pointer.
 * The mixer object then carries the animator and the controller, with the picture as its child, so
 * the punch and the shake act on different transforms and do not overwrite each other.
 */
#include "minigames/ice_tapping/ice_tapping_play.h"

#include <memory>

#include "minigames/ice_tapping/floating_text.h"
#include "minigames/ice_tapping/ice_minigame3.h"
#include "minigames/ice_tapping/progress_bar.h"
#include "platform/media/animator.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "ui_kit/kit.h"
#include "ui_kit/world.h"

namespace ws {

namespace {

// Drawing runs upward from here: the frame at 5, the fill at 6, the goal mark and star at 7, the
// mixer at 10 and the floating words at 20.
constexpr int kBarOrder = 5;
constexpr int kMixerOrder = 10;

SpriteRenderer* Shape(Engine& e, Transform* parent, const char* name, Color color, Vector2 at, Vector2 size, int order,
                      Sprite::Shape shape = Sprite::Shape::RoundedRect) {
  SpriteRenderer* r = kit::WorldPicture(e, parent, {.name = name, .sprite = Sprites::MakeShape(shape, color, {100, 100}, 0.3f),
                                                    .position = at, .local = true, .sortingOrder = order});
  // The scale alone carries the size, so anything parented to a shape would inherit its stretch.
  r->transform()->SetLocalScale({size.x, size.y, 1});
  return r;
}

// "ShakeMixer" wobbles the picture until "StopMixer" sets it upright again.
std::shared_ptr<AnimatorController> ShakeController(float angle) {
  auto upright = std::make_shared<AnimationClip>();
  upright->name = "Still";
  upright->length = 0;
  // The single key at 0 is what straightens the picture, because the shake can be cut off at any
  // angle.
  upright->tracks.push_back({"Picture", AnimationTrack::Property::LocalEulerZ, {{0, {0, 0, 0}}}});
  auto shake = std::make_shared<AnimationClip>();
  shake->name = "Shake";
  shake->length = 0.2f;
  shake->loop = true;
  // One loop swings to +angle at 0.05 s, across to -angle at 0.15 s and back to 0 at 0.2 s, so it
  // repeats without a jump. At 7 degrees that is a 14-degree swing, five times a second.
  shake->tracks.push_back({"Picture", AnimationTrack::Property::LocalEulerZ,
                           {{0, {0, 0, 0}}, {0.05f, {angle, 0, 0}}, {0.15f, {-angle, 0, 0}}, {0.2f, {0, 0, 0}}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Mixer";
  controller->AddParameter("ShakeMixer", AnimatorParameterType::Trigger);
  controller->AddParameter("StopMixer", AnimatorParameterType::Trigger);
  controller->AddState("Still", upright);
  controller->AddState("Shake", shake);
  controller->AddTransition({.from = "Still", .to = "Shake", .conditions = {{"ShakeMixer"}}});
  controller->AddTransition({.from = "Shake", .to = "Still", .conditions = {{"StopMixer"}}});
  return controller;
}

Template* FloatingTemplate(Engine& e, const IceTappingContent& layout) {
  // A template already known to the engine is returned as it is, so the layout of a later call has
  // no effect on it.
  if (Template* known = e.FindTemplate("FloatingText")) return known;
  // The three values are captured as copies, so the template's builder does not depend on `layout`
  // still being alive when it runs.
  const std::string key = layout.floatingKey;
  const float height = layout.floatingHeight;
  const Ease ease = layout.floatingEase;
  return e.CreateTemplate("FloatingText", [key, height, ease](GameObject& root) {
    Canvas* canvas = kit::WorldCanvas(root.engine(), root.transform(), {.name = "Words", .sortingOrder = 20});
    canvas->rectTransform()->SetSizeDelta({height * 6, height * 1.4f});
    auto* floating = root.AddComponent<FloatingText>();
    floating->ease = ease;
    floating->FloatingNumber = kit::Label(canvas->transform(), {.name = "FloatingNumber", .size = {height * 6, height * 1.4f},
                                                                .text = kit::Key(key), .fontSize = height,
                                                                .color = Color::Rgb(255, 120, 160), .bold = true, .wrap = false});
  });
}

}  // namespace

IceTappingParts BuildIceTappingPlay(Engine& e, Transform* root, const IceTappingContent& layout) {
  IceTappingParts parts;
  // The bar: a frame, the fill growing up from its bottom, and the mark it must reach.
  const Vector2 b = layout.bar, size = layout.barSize;
  // Shapes are placed by their middle, hence the half height: -3.2 + 3 = -0.2 with the defaults.
  // The extra 0.25 leaves a border of 0.125 on each side.
  Shape(e, root, "BarFrame", Color::Rgb(70, 60, 80), {b.x, b.y + size.y / 2}, size + Vector2(0.25f, 0.25f), kBarOrder);
  GameObject* barObject = e.CreateObject("ProgressBar", root);
  barObject->transform()->SetLocalPosition({b.x, b.y, 0});
  // No height matches a progress of 0. ProgressBar::Update rewrites this y scale, and the object's
  // origin lies at the bar's bottom so that the fill grows upward.
  barObject->transform()->SetLocalScale({1, 0, 1});
  parts.bar = barObject->AddComponent<ProgressBar>();
  // Raised by half its height, the fill keeps its lower edge on the parent's origin at any scale:
  // 6 units high at a fraction of 0.5, it spans 0 to 3.
  Shape(e, barObject->transform(), "Fill", Color::Rgb(255, 140, 180), {0, size.y / 2}, size, kBarOrder + 1, Sprite::Shape::Rect);
  // With the defaults this is -3.2 + 6 * 0.9 = 2.2. It meets the fill's top at the threshold as
  // long as progress runs from 0 to 1.
  const float goal = b.y + size.y * parts.bar->WinThreshold;
  Shape(e, root, "Goal", Color::Rgb(255, 215, 64), {b.x, goal}, {size.x + 0.5f, 0.12f}, kBarOrder + 2, Sprite::Shape::Rect);
  kit::WorldPicture(e, root, {.name = "GoalStar", .sprite = layout.goalSprite, .position = {b.x + size.x, goal}, .local = true,
                              .size = 0.8f, .sortingOrder = kBarOrder + 2});

  // The mixer, which the controller punches; its picture is what the animator shakes.
  GameObject* mixer = e.CreateObject("Mixer", root);
  mixer->transform()->SetLocalPosition({layout.mixer.x, layout.mixer.y, 0});
  kit::WorldPicture(e, mixer->transform(), {.name = "Picture", .sprite = layout.mixerSprite, .local = true, .size = layout.mixerSize,
                                            .sortingOrder = kMixerOrder});
  auto* animator = mixer->AddComponent<Animator>();
  animator->SetController(ShakeController(layout.shakeAngle));
  auto* tapping = mixer->AddComponent<IceMinigame3>();
  tapping->StartSeconds = layout.startSeconds;
  tapping->ProgressBar = parts.bar;
  tapping->MixerAnimator = animator;
  GameObject* spawn = e.CreateObject("FloatingTextSpawnPos", root);
  spawn->transform()->SetLocalPosition({layout.floatingSpawn.x, layout.floatingSpawn.y, 0});
  tapping->FloatingTextSpawnPos = spawn->transform();
  parts.floatingText = FloatingTemplate(e, layout);
  tapping->FloatingText = parts.floatingText;
  parts.tapping = tapping;
  return parts;
}

}  // namespace ws
