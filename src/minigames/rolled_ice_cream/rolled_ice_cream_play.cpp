/*
 * Creates the objects of the play area from the layout and wires their components to one another.
 * The order of the steps matters: the Gelateria comes first because the containers point at it and
 * the orders are registered with it, the machine precedes the scraper that needs its collider, and
 * the dispenser precedes the containers. All rolls share one animator controller and all glows
 * another, so a change to a clip reaches each of them. The strategy reads the same clip, triggers
 * and state names back to time its scrapes, so they have to change together.
 */
#include "minigames/rolled_ice_cream/rolled_ice_cream_play.h"

#include <algorithm>
#include <memory>

#include "minigames/rolled_ice_cream/gelateria.h"
#include "minigames/rolled_ice_cream/ice_container.h"
#include "minigames/rolled_ice_cream/ice_container_main.h"
#include "minigames/rolled_ice_cream/ice_dispenser.h"
#include "minigames/rolled_ice_cream/raschetta.h"
#include "minigames/rolled_ice_cream/roll_ice.h"
#include "platform/base/log.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "ui_kit/world.h"

namespace ws {

namespace {

// Drawing order inside the play area.
constexpr int kPlateOrder = 0;
// Rolls lie over the plate and under the blade, and pass behind the containers and their glows (9
// and up) as they fall.
constexpr int kRollOrder = 5;
constexpr int kScraperOrder = 8;
constexpr int kContainerOrder = 10;
// The card is drawn one below this, at 19, and so still covers the containers and their caught
// rolls, which reach 12.
constexpr int kOrderDisplayOrder = 20;

// The position is local to the parent. Callers that pass size 0 have the scale set elsewhere: by
// themselves right after, or by the glow's animator.
SpriteRenderer* Picture(Engine& e, Transform* parent, const char* name, const Sprite* sprite, Vector2 at, float size,
                        int order) {
  return kit::WorldPicture(e, parent, {.name = name, .sprite = sprite, .position = at, .local = true, .size = size,
                                       .sortingOrder = order});
}

// An unknown name is logged and gives null, so the build goes on with a roll that has no picture.
const Sprite* FlavourSprite(const RolledIceCreamContent& layout, const std::string& name) {
  if (const auto* f = layout.FindFlavour(name)) return f->sprite;
  Log::Error("Rolled ice cream: no flavour '{}'", name);
  return nullptr;
}

BoxCollider2D* Trigger(GameObject* g, Vector2 size, Vector2 offset = {}) {
  auto* c = g->AddComponent<BoxCollider2D>();
  c->SetSize(size);
  c->SetOffset(offset);
  c->SetIsTrigger(true);
  return c;
}

// One controller for every roll: the "Ice" child leaves the machine with a little hop and falls
// past the sweep line, spinning.
std::shared_ptr<AnimatorController> RollController(const RolledIceCreamContent& layout) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "RollIce";
  clip->length = layout.rollSeconds;
  const float hop = 0.15f * layout.rollSeconds;
  // Keys are offsets from the roll's place, so the last one is a difference of heights: -5.5 - 2.2
  // = -7.7 with the default layout, after a hop of 0.2 at 0.15 s. This track must stay the first
  // of the clip, because the strategy's Lead reads the fall from the front track.
  clip->tracks.push_back({"Ice", AnimationTrack::Property::LocalPosition,
                          {{0, {0, 0, 0}}, {hop, {0, 0.2f, 0}}, {layout.rollSeconds, {0, layout.rollFallY - layout.rollY, 0}}}});
  // Only the picture turns, twice round in the whole fall; the trigger sits on "Ice" above it and
  // stays level.
  clip->tracks.push_back({"Ice/Roll", AnimationTrack::Property::LocalEulerZ, {{0, {0, 0, 0}}, {layout.rollSeconds, {-720, 0, 0}}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "RollIce";
  controller->AddParameter("RollIce", AnimatorParameterType::Trigger);
  // The strategy takes a roll in this state as still available. No transition leads back here, so
  // a scraped roll stays out of play.
  controller->AddState("OnTheMachine");
  controller->AddState("Rolling", clip);
  controller->AddTransition({.from = "OnTheMachine", .to = "Rolling", .conditions = {{"RollIce"}}});
  return controller;
}

// The glow behind a chosen container swells in to `size`.
std::shared_ptr<AnimatorController> ChosenController(float size) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Start";
  clip->length = 0.4f;
  // Overshoots to 1.25 times the size and then settles. A container size of 1.5 comes in as 2.1,
  // so the glow peaks at 2.625 and rests at 2.1.
  clip->tracks.push_back({"", AnimationTrack::Property::LocalScale, {{0, {0, 0, 1}}, {0.25f, {1.25f * size, 1.25f * size, 1}}, {0.4f, {size, size, 1}}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "ContainerStart";
  controller->AddParameter("Start", AnimatorParameterType::Trigger);
  // A clip with a single key holds the scale at zero. Without it nothing would hide the glow
  // before the trigger, as its own scale is not set when it is built.
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "Hidden";
  idle->length = 0;
  idle->tracks.push_back({"", AnimationTrack::Property::LocalScale, {{0, {0, 0, 1}}}});
  controller->AddState("Hidden", idle);
  controller->AddState("Chosen", clip);
  controller->AddTransition({.from = "Hidden", .to = "Chosen", .conditions = {{"Start"}}});
  return controller;
}

// A single burst of fourteen particles with no steady emission. It does not play on awake, so the
// container's side has to start it.
ParticleSystem* Sparkles(Engine& e, Transform* parent) {
  GameObject* g = e.CreateObject("IceParticles", parent);
  g->transform()->SetLocalPosition({0, 0.6f, 0});
  auto* p = g->AddComponent<ParticleSystem>();
  p->main.loop = false;
  p->main.playOnAwake = false;
  p->main.duration = 0.5f;
  p->main.startLifetime = 0.6f;
  p->main.startSpeed = MinMax(1.5f, 3);
  p->main.startSize = MinMax(0.1f, 0.2f);
  p->main.startColor = Color::Rgb(200, 235, 255);
  p->main.gravityModifier = 0.4f;
  // In world space the sparkles stay where the catch happened while the container sweeps on.
  p->main.simulationSpace = ParticleSystemSimulationSpace::World;
  p->emission.rateOverTime = 0;
  p->emission.bursts = {{0, 14}};
  return p;
}

}  // namespace

// Expects content that CheckRolledIceCream has passed. Here an unknown flavour is merely logged,
// and a number of containers other than two leaves their links to each other unset.
RolledIceCreamParts BuildRolledIceCreamPlay(Engine& e, Transform* root, const RolledIceCreamContent& layout) {
  RolledIceCreamParts parts;
  GameObject* managerObject = e.CreateObject("Gelateria", root);
  Gelateria* gelateria = managerObject->AddComponent<Gelateria>();
  parts.gelateria = gelateria;
  gelateria->StartSeconds = layout.startSeconds;
  gelateria->PlayerLookTime = layout.lookSeconds;
  for (const auto& name : layout.firstRolls) gelateria->IceRollsPos1.push_back({name, FlavourSprite(layout, name)});
  for (const auto& name : layout.secondRolls) gelateria->IceRollsPos2.push_back({name, FlavourSprite(layout, name)});

  // The machine: a cold plate; its collider bounds the scraper.
  GameObject* machine = e.CreateObject("IceMachine", root);
  machine->transform()->SetLocalPosition({layout.machineCenter.x, layout.machineCenter.y, 0});
  parts.machine = Trigger(machine, layout.machineSize);
  // The margin makes a machine of 7.2 by 3 look 8.6 by 3.8, while the collider keeps the smaller
  // size.
  const Vector2 plate = layout.machineSize + Vector2(1.4f, 0.8f);
  SpriteRenderer* plateSprite = Picture(e, machine->transform(), "Plate",
                                        Sprites::MakeShape(Sprite::Shape::RoundedRect, Color::Rgb(214, 236, 246), {100, 100}, 0.12f),
                                        {}, 0, kPlateOrder);
  // Width and height differ, so the scale is set here and not through the single size that Picture
  // takes.
  plateSprite->transform()->SetLocalScale({plate.x, plate.y, 1});

  // The rolls, one column apart from the middle.
  auto rollController = RollController(layout);
  // Centres the row: seven rolls with a step of 1.2 run from -1.2 * 6 / 2 = -3.6 to 3.6. The
  // scraper is given the same step, so an odd number of rolls puts one straight above its default
  // start at 0. With an empty machine the value goes unused.
  const float firstX = -layout.moveX * static_cast<float>(layout.machine.size() - 1) / 2;
  for (size_t i = 0; i < layout.machine.size(); ++i) {
    const std::string& flavour = layout.machine[i];
    GameObject* place = e.CreateObject("Roll " + std::to_string(i + 1), root);
    place->transform()->SetLocalPosition({firstX + layout.moveX * static_cast<float>(i), layout.rollY, 0});
    // The animator belongs on the place and not on the roll, since the clip's paths "Ice" and
    // "Ice/Roll" start from here. The children below must keep those names.
    auto* animator = place->AddComponent<Animator>();
    animator->SetController(rollController);
    GameObject* ice = e.CreateObject("Ice", place->transform());
    ice->tag = "Ice";
    auto* roll = ice->AddComponent<RollIce>();
    roll->IceRollAnim = animator;
    roll->RollSprite = FlavourSprite(layout, flavour);
    roll->RollName = flavour;
    // A roll size of 0.8 gives a box of 0.8 by 0.6. Lead takes its lower edge as the height at
    // which the blade touches the roll.
    roll->Collider = Trigger(ice, {layout.rollSize, layout.rollSize * 0.75f});
    SpriteRenderer* look = Picture(e, ice->transform(), "Roll", roll->RollSprite, {}, layout.rollSize, kRollOrder);
    // An active container mask cuts away the part of the roll it covers, so the roll seems to sink
    // into the container.
    look->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    roll->RollObject = look->gameObject();
    parts.rolls.push_back(roll);
  }

  // The scraper, at the bottom of the plate.
  GameObject* scraperObject = e.CreateObject("Raschetta", root);
  scraperObject->tag = "Raschetta";
  scraperObject->transform()->SetLocalPosition({layout.scraperStart.x, layout.scraperStart.y, 0});
  auto* scraper = scraperObject->AddComponent<Raschetta>();
  scraper->IceMachineCollider = parts.machine;
  scraper->RaschettaCollider = Trigger(scraperObject, layout.scraperSize);
  scraper->MoveX = layout.moveX;
  scraper->MoveY = layout.moveY;
  scraper->ease = layout.stepEase;
  SpriteRenderer* blade = Picture(e, scraperObject->transform(), "Blade",
                                  Sprites::MakeShape(Sprite::Shape::RoundedRect, Color::Rgb(150, 160, 172), {100, 100}, 0.3f), {},
                                  0, kScraperOrder);
  // The blade is scaled by the same size as the trigger, so what the player sees is what touches a
  // roll.
  blade->transform()->SetLocalScale({layout.scraperSize.x, layout.scraperSize.y, 1});
  Picture(e, scraperObject->transform(), "Handle", Sprites::MakeShape(Sprite::Shape::RoundedRect, Color::Rgb(120, 80, 50)),
          {0, -0.45f}, 0, kScraperOrder)
      ->transform()
      ->SetLocalScale({0.18f, 0.6f, 1});
  parts.scraper = scraper;

  // The dispenser over the machine.
  GameObject* dispenserObject = e.CreateObject("Dispenser", root);
  dispenserObject->transform()->SetLocalPosition({layout.dispenser.x, layout.dispenser.y, 0});
  parts.dispenser = dispenserObject->AddComponent<IceDispenser>();
  parts.dispenser->Y = layout.dispenserRise;
  Picture(e, dispenserObject->transform(), "Nozzle", layout.dispenserSprite, {}, 1.4f, kScraperOrder);

  // The containers and their order displays.
  auto chosen = ChosenController(layout.containerSize * 1.4f);
  for (const auto& kind : layout.containers) {
    // Containers missing from the bases can still be chosen, and get a display too, but are not
    // offered as an order.
    const bool orderable = std::find(layout.bases.begin(), layout.bases.end(), kind.name) != layout.bases.end();
    GameObject* g = e.CreateObject(kind.name, root);
    g->transform()->SetLocalPosition({kind.position.x, kind.position.y, 0});
    auto* container = g->AddComponent<IceContainer>();
    container->ContainerName = kind.name;
    container->ease = layout.descentEase;
    container->MinX = layout.minX;
    container->MaxX = layout.maxX;
    container->Y = layout.descent;
    container->GelateriaManager = gelateria;
    container->Dispenser = parts.dispenser;
    const float s = layout.containerSize;
    // The trigger is a strip at the opening and not the whole container: with size 1.5 it is 1.2
    // wide, 0.6 high and centred 0.45 above the middle. Lead aims the fall at its centre.
    Trigger(g, {s * 0.8f, s * 0.4f}, {0, s * 0.3f});
    SpriteRenderer* glow = Picture(e, g->transform(), "Back", Sprites::MakeShape(Sprite::Shape::Circle, Color{1, 0.95f, 0.6f, 0.8f}),
                                   {0, 0.1f}, 0, kContainerOrder - 1);
    auto* back = glow->gameObject()->AddComponent<Animator>();
    back->SetController(chosen);
    container->BackConoOrCupAnim = back;
    SpriteRenderer* body = Picture(e, g->transform(), "Picture", kind.sprite, {}, s, kContainerOrder);
    body->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    container->ContainerSprite = body;
    // Both places start without a sprite and so show nothing yet. The second sits higher and is
    // drawn in front, so that the two rolls overlap as a heap.
    container->FirstIce = Picture(e, g->transform(), "FirstIce", nullptr, {-0.2f * s, 0.45f * s}, 0, kContainerOrder + 1)->gameObject();
    container->SecondIce = Picture(e, g->transform(), "SecondIce", nullptr, {0.2f * s, 0.55f * s}, 0, kContainerOrder + 2)->gameObject();
    for (GameObject* place : {container->FirstIce.get(), container->SecondIce.get()})
      place->transform()->SetLocalScale({0.5f * s, 0.5f * s, 1});
    GameObject* mask = e.CreateObject("Mask", g->transform());
    mask->transform()->SetLocalPosition({0, -0.1f * s, 0});
    mask->transform()->SetLocalScale({s * 0.7f, s * 0.7f, 1});
    mask->AddComponent<SpriteMask>()->sprite = Sprites::MakeShape(Sprite::Shape::Rect, Color::white());
    // Inactive at first; otherwise it would cut a hole in the container's own picture, which is
    // also visible only outside a mask.
    mask->SetActive(false);
    container->Mask = mask;
    container->IceParticles = Sparkles(e, g->transform());
    container->CatchSound = g->AddComponent<AudioSource>();
    container->CatchSound->clip = "Pop";
    parts.containers.push_back(container);

    GameObject* display = e.CreateObject("Order " + kind.name, root);
    display->transform()->SetLocalPosition({layout.orderPosition.x, layout.orderPosition.y, 0});
    auto* order = display->AddComponent<IceContainerMain>();
    const float o = layout.orderSize;
    // A card behind the order hides the machine while the order is shown.
    Picture(e, display->transform(), "Card", Sprites::MakeShape(Sprite::Shape::RoundedRect, Color::Rgb(255, 250, 240), {100, 100}, 0.1f),
            {0, 0}, 0, kOrderDisplayOrder - 1)
        ->transform()
        ->SetLocalScale({o * 1.9f, o * 1.45f, 1});
    // The container under its two rolls, each roll a large picture of its own.
    Picture(e, display->transform(), "Container", kind.sprite, {0, -0.22f * o}, 0.62f * o, kOrderDisplayOrder);
    // The two rolls stand side by side, 0.54 of the order size apart (1.728 at 3.2), and can share
    // one drawing order.
    order->FirstSprite = Picture(e, display->transform(), "FirstSprite", nullptr, {-0.27f * o, 0.3f * o}, 0, kOrderDisplayOrder + 1);
    order->SecondSprite = Picture(e, display->transform(), "SecondSprite", nullptr, {0.27f * o, 0.3f * o}, 0, kOrderDisplayOrder + 1);
    for (SpriteRenderer* r : {order->FirstSprite.get(), order->SecondSprite.get()})
      r->transform()->SetLocalScale({0.42f * o, 0.42f * o, 1});
    display->SetActive(false);
    if (orderable) gelateria->BaseIceTypes.push_back({kind.name, order});
    // Every display is listed, orderable or not, so parts.orders and parts.containers match index
    // by index.
    parts.orders.push_back(order);
  }
  // The count guards the two indices below; each container then knows the other one.
  if (parts.containers.size() == 2) {
    parts.containers[0]->OtherContainer = parts.containers[1]->gameObject();
    parts.containers[1]->OtherContainer = parts.containers[0]->gameObject();
  }
  return parts;
}

}  // namespace ws
