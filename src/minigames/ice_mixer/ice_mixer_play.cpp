/*
 * Lays out the scene from the back to the controls: layer rules first, then the spawn point, floor
 * and zones, the mixer with its lid, and last the controller and the landing marks, which need
 * what was made before them. Solid blocks and trigger zones share one helper, so a zone is a block
 * that neither shows nor stops anything. Positions inside the mixer are relative to its centre and
 * derive from the content's sizes, so the jar can be moved or resized there without touching this
 * code.
 */
#include "minigames/ice_mixer/ice_mixer_play.h"

#include <memory>
#include <string>

#include "minigames/ice_mixer/ice_ball.h"
#include "minigames/ice_mixer/ice_bomb.h"
#include "minigames/ice_mixer/ice_minigame2.h"
#include "minigames/ice_mixer/landing_mark.h"
#include "platform/base/log.h"
#include "platform/media/animator.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "ui_kit/world.h"

namespace ws {

namespace {

// Drawing order from back to front: floor 0, jar 1, throws 5, thrower 6, mixer walls 10, lid 11,
// wrong-landing mark 15. A ball in the jar therefore shows over the glass but behind the steel.
constexpr int kBackOrder = 0;
constexpr int kThrowOrder = 5;
constexpr int kMixerOrder = 10;

// A box of colour in the play area: a wall, the bottom, the lid, the floor.
BoxCollider2D* Block(Engine& e, Transform* parent, const char* name, Vector2 center, Vector2 size, Color color, int order,
                     bool trigger = false) {
  // The centre is local to the parent. A colour with alpha 0 gives a collider without a picture,
  // as the zones and the far wall use.
  GameObject* g = e.CreateObject(name, parent);
  g->transform()->SetLocalPosition({center.x, center.y, 0});
  auto* c = g->AddComponent<BoxCollider2D>();
  c->SetSize(size);
  c->SetIsTrigger(trigger);
  if (color.a > 0) {
    SpriteRenderer* r = kit::WorldPicture(e, g->transform(), {.name = "Look", .sprite = Sprites::MakeShape(Sprite::Shape::Rect, color),
                                                              .local = true, .sortingOrder = order});
    // Only the picture child is scaled; scaling the block itself would stretch the collider a
    // second time.
    r->transform()->SetLocalScale({size.x, size.y, 1});
  }
  return c;
}

BoxCollider2D* Zone(Engine& e, Transform* parent, const char* tag, Vector2 center, Vector2 size) {
  // The tag is also the object's name. IceMixerStrategy finds the inside zone by the tag
  // "InIceMixer", so renaming it here would leave the bot without its target.
  BoxCollider2D* zone = Block(e, parent, tag, center, size, Color{0, 0, 0, 0}, 0, true);
  zone->gameObject()->tag = tag;
  return zone;
}

std::shared_ptr<AnimationClip> Turn(const char* name, float from, float to, float seconds) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = seconds;
  // The track finds its target by name, so it must match the "Hinge" object created under the
  // mixer.
  clip->tracks.push_back({"Hinge", AnimationTrack::Property::LocalEulerZ, {{0, {from, 0, 0}}, {seconds, {to, 0, 0}}}});
  return clip;
}

std::shared_ptr<AnimatorController> LidController(const IceMixerContent& layout) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Mixer";
  controller->AddParameter("OpenMixer", AnimatorParameterType::Trigger);
  controller->AddParameter("CloseMixer", AnimatorParameterType::Trigger);
  // Shut holds the closed angle without moving, so the lid does not swing before it was ever
  // opened. Closed is the swing back, from -95 to 6 degrees in 0.15 s by default.
  controller->AddState("Shut", Turn("Shut", layout.lidClosedAngle, layout.lidClosedAngle, 0));
  controller->AddState("Open", Turn("Open", layout.lidClosedAngle, layout.lidOpenAngle, layout.lidSeconds));
  controller->AddState("Closed", Turn("Closed", layout.lidOpenAngle, layout.lidClosedAngle, layout.lidSeconds));
  controller->AddTransition({.from = "Shut", .to = "Open", .conditions = {{"OpenMixer"}}});
  controller->AddTransition({.from = "Closed", .to = "Open", .conditions = {{"OpenMixer"}}});
  controller->AddTransition({.from = "Open", .to = "Closed", .conditions = {{"CloseMixer"}}});
  return controller;
}

// A thrown thing: a round body on the throw layer, with its component.
template <class Thrown>
Template* ThrowTemplate(Engine& e, const std::string& name, const Sprite* sprite, float radius, float mass, float gravity,
                        float bounciness) {
  // A known template wins over the arguments, so new values do not reach it within the same
  // engine, and ball kinds need distinct names or they would share the first one's picture.
  if (Template* known = e.FindTemplate(name)) return known;
  // The values are captured by copy, so the recipe does not depend on the content struct; the
  // sprite is copied as a pointer and must outlive the template.
  return e.CreateTemplate(name, [sprite, radius, mass, gravity, bounciness](GameObject& root) {
    root.layer = kThrowLayer;
    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetMass(mass);
    body->SetGravityScale(gravity);
    auto* shape = root.AddComponent<CircleCollider2D>();
    shape->SetRadius(radius);
    shape->SetMaterial(0.4f, bounciness);
    // The bot reads a throw's velocity through RB, and skips a throw that has none.
    root.AddComponent<Thrown>()->RB = body;
    kit::WorldPicture(root.engine(), root.transform(),
                      {.name = "Look", .sprite = sprite, .local = true, .size = radius * 2.4f, .sortingOrder = kThrowOrder});
  });
}

}  // namespace

IceMixerParts BuildIceMixerPlay(Engine& e, Transform* root, const IceMixerContent& layout) {
  IceMixerParts parts;
  // On a rebuild the layer already carries this name and nothing is logged; another name is
  // reported, then replaced below.
  if (const std::string named = LayerMask::LayerToName(kThrowLayer); !named.empty() && named != "MixerThrows")
    Log::Error("Ice mixer: layer {} is '{}' already; the throws share it", kThrowLayer, named);
  LayerMask::SetLayerName(kThrowLayer, "MixerThrows");
  Physics2D::IgnoreLayerCollision(kThrowLayer, kThrowLayer);

  GameObject* spawn = e.CreateObject("SpawnPos", root);
  spawn->transform()->SetLocalPosition({layout.spawn.x, layout.spawn.y, 0});
  parts.spawn = spawn->transform();
  kit::WorldPicture(e, root, {.name = "Thrower", .sprite = layout.throwerSprite, .position = layout.spawn + Vector2(-0.9f, -0.3f),
                              .local = true, .size = 1.6f, .sortingOrder = kThrowOrder + 1});

  // The floor, its zone just over it, and a wall with a zone at the far edge.
  const float half = layout.width / 2;
  const Color floorColor = Color::Rgb(200, 170, 140);
  // The block's centre lies half its height below floorY, so its top is exactly there: -4.7 + 0.3
  // = -4.4.
  Block(e, root, "Floor", {0, layout.floorY - 0.3f}, {layout.width + 2, 0.6f}, floorColor, kBackOrder);
  // Spans -4.4 to -3.8 by default, so a ball of radius 0.3 resting on the floor has its centre at
  // -4.1, well within the zone.
  parts.outside.push_back(Zone(e, root, "OutIceMixer", {0, layout.floorY + 0.3f}, {layout.width + 2, 0.6f}));
  Block(e, root, "FarWall", {half + 0.5f, 0}, {0.6f, 14}, Color{0, 0, 0, 0}, 0);
  // With width 20 the zone covers x 9.3 to 9.9 and the wall starts at 10.2, so a long throw meets
  // the zone before the wall stops it.
  parts.outside.push_back(Zone(e, root, "OutIceMixer", {half - 0.4f, 0}, {0.6f, 14}));

  // The mixer round its inside.
  GameObject* mixerObject = e.CreateObject("Mixer", root);
  const Vector2 c = layout.mixerCenter, s = layout.mixerSize;
  mixerObject->transform()->SetLocalPosition({c.x, c.y, 0});
  Transform* mixer = mixerObject->transform();
  const Color steel = Color::Rgb(150, 160, 172);
  const float w = layout.wall;
  SpriteRenderer* glass = kit::WorldPicture(e, mixer, {.name = "Jar", .sprite = Sprites::MakeShape(Sprite::Shape::Rect, Color{0.75f, 0.9f, 1, 0.5f}),
                                                       .local = true, .sortingOrder = kBackOrder + 1});
  glass->transform()->SetLocalScale({s.x, s.y, 1});
  // With the default sizes the wall's centre is at x -1.3 and its inner face at -1.2, flush with
  // the inside. It spans y -1 to 1.2, one wall thickness above the inside's top.
  Block(e, mixer, "LeftWall", {-(s.x + w) / 2, w / 2}, {w, s.y + w}, steel, kMixerOrder);
  Block(e, mixer, "RightWall", {(s.x + w) / 2, w / 2}, {w, s.y + w}, steel, kMixerOrder);
  Block(e, mixer, "Bottom", {0, -(s.y + w) / 2}, {s.x + 2 * w, w}, steel, kMixerOrder);
  // The zone stops short of the top: it spans y -1 to 0.8 while the rim is at 1.2, so a throw
  // lying on the closed lid does not touch it.
  parts.inside = Zone(e, mixer, "InIceMixer", {0, -w / 2}, {s.x, s.y - w});

  // The lid hangs from a hinge over the far rim.
  GameObject* hinge = e.CreateObject("Hinge", mixer);
  hinge->transform()->SetLocalPosition({(s.x / 2) + w, s.y / 2 + 2 * w, 0});
  hinge->transform()->SetLocalEulerZ(layout.lidClosedAngle);
  // By default the lid is 2.9 long from a hinge at x 1.4, so closed at 6 degrees it ends near x
  // -1.48, just past the near wall's outer face at -1.4.
  const float lidLength = s.x + 2.5f * w;
  parts.lidCollider = Block(e, hinge->transform(), "Lid", {-lidLength / 2, 0}, {lidLength, 0.16f}, Color::Rgb(230, 90, 90),
                            kMixerOrder + 1);
  parts.hinge = hinge->transform();
  auto* animator = mixerObject->AddComponent<Animator>();
  // The animator sits on the mixer, the hinge's parent, because the clips address the hinge as its
  // child.
  animator->SetController(LidController(layout));
  parts.lid = animator;

  // The controller and its throws.
  GameObject* controllerObject = e.CreateObject("IceMinigame2", root);
  IceMinigame2* controller = controllerObject->AddComponent<IceMinigame2>();
  controller->StartSeconds = layout.startSeconds;
  controller->SpawnPos = parts.spawn;
  controller->MixerAnimator = animator;
  for (const auto& ball : layout.balls)
    controller->IceBall.push_back(ThrowTemplate<IceBall>(e, "IceBall " + ball.name, ball.sprite, layout.radius, layout.ballMass,
                                                         layout.ballGravity, layout.bounciness));
  controller->BombMixer = ThrowTemplate<IceBomb>(e, "BombMixer", layout.bombSprite, layout.radius, layout.bombMass,
                                                 layout.bombGravity, layout.bounciness);
  parts.mixer = controller;

  // A wrong landing is marked where it happened.
  SpriteRenderer* mark = kit::WorldPicture(e, root, {.name = "WrongLanding", .sprite = layout.wrongSprite, .local = true, .size = 1.2f,
                                                     .sortingOrder = kMixerOrder + 5});
  // One mark serves all three zones; LandingMark moves it to the landing and shows it.
  mark->gameObject()->SetActive(false);
  for (BoxCollider2D* zone : parts.outside) {
    auto* marks = zone->gameObject()->AddComponent<LandingMark>();
    marks->Mixer = controller;
    marks->Mark = mark->gameObject();
  }
  auto* marksInside = parts.inside->gameObject()->AddComponent<LandingMark>();
  marksInside->Mixer = controller;
  marksInside->Mark = mark->gameObject();
  // Inside flips the test: bombs are wrong here, while the outside zones keep the default and mark
  // balls.
  marksInside->Inside = true;
  return parts;
}

}  // namespace ws
