/*
 * Assembles the scene from content that has already been read: the frame first, then the belt with
 * its boxes, the check zone, the arrow, the answer buttons and the launcher. The Pizza2 controller
 * is the hub: the check zone reports contacts to it, a button's click hands it the number of a
 * kind, and the launcher starts its clock. The boxes are children of the controller's object, so
 * moving that object carries them along, while the zone and the arrow stay put. Object names
 * matter, since the closing clip and the autoplay bot look parts up by name.
 */
#include "minigames/pizza_boxes/pizza_boxes_builder.h"

#include <memory>
#include <string>

#include "minigames/kit/minigame_frame.h"
#include "minigames/kit/pin_over_world.h"
#include "minigames/minigame_session.h"
#include "minigames/pizza_boxes/pizza2.h"
#include "minigames/pizza_boxes/pizza2_check_zone.h"
#include "minigames/pizza_boxes/pizza_boxes_content.h"
#include "minigames/pizza_boxes/pizza_ingredient2.h"
#include "minigames/pizza_boxes/start_pizza_minigame2.h"
#include "platform/media/animator.h"
#include "platform/media/camera.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "ui_kit/kit.h"

namespace ws {
namespace {
using namespace kit;

// World units, from the scene's origin (the camera shows 10 units top to bottom).
constexpr float kBeltY = 0.4f;
constexpr float kBoxSize = 2.2f;
// A box's collider and the check zone: together narrower than the shortest step (2.8), so the
// zone never touches two boxes.
constexpr Vector2 kBoxCollider{1.6f, 1.6f};
// The zone touches a box while their centres are less than (1.6 + 1.0) / 2 = 1.3 apart, a window
// 2.6 wide. At the shortest step of 2.8 that leaves a gap of 0.2 between one box's window and the
// next.
constexpr Vector2 kZoneSize{1.0f, 1.0f};
const Color kCardboard = Color::Rgb(196, 146, 92);
const Color kCardboardInside = Color::Rgb(150, 104, 62);

// Scales each axis on its own, so the picture fills a square of the given size whatever its
// proportions. The renderer is returned so that a caller can change the scale afterwards, as the
// track does, or keep it for later, as the topping does.
SpriteRenderer* Draw(Engine& e, const char* name, Transform* parent, const Sprite* sprite, Vector3 at, float size, int order) {
  GameObject* g = e.CreateObject(name, parent);
  g->transform()->SetLocalPosition(at);
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  const Vector2 native = r->size();
  // A renderer that reports no width keeps its scale, which avoids dividing by zero.
  if (native.x > 0) g->transform()->SetLocalScale({size / native.x, size / native.y, 1});
  return r;
}

// The open lid stands up behind the box's top edge, seen edge-on.
constexpr Vector3 kLidOpenAt{0, kBoxSize / 2 + 0.33f, 0};
// The lid's cardboard is 2.2 * 1.02 = 2.244 high, so at 0.3 it stands about 0.67 high. Centred
// 1.43 above the box's centre, its lower edge lies at about 1.09 and meets the box's top edge at
// 1.1.
constexpr Vector3 kLidOpenScale{1, 0.3f, 1};

// The lid comes down over the box in 0.2 s and shows a tick, and stays so.
std::shared_ptr<AnimationClip> CloseClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Close";
  clip->length = 0.2f;
  // The track paths are object names below the box, so they must match the "Lid" and "Tick"
  // objects made in BuildPizzaBoxes. The first keys repeat the pose the lid is built in, so it
  // does not jump when the clip starts.
  clip->tracks.push_back({"Lid", AnimationTrack::Property::LocalScale, {{0, kLidOpenScale}, {0.2f, {1, 1, 1}}}});
  clip->tracks.push_back({"Lid", AnimationTrack::Property::LocalPosition, {{0, kLidOpenAt}, {0.2f, {0, 0, 0}}}});
  clip->tracks.push_back({"Lid/Tick", AnimationTrack::Property::LocalScale, {{0, {0, 0, 1}}, {0.2f, {1, 1, 1}}}});
  return clip;
}

}  // namespace

// Relies on the limits ReadPizzaBoxes enforces: kinds has three entries, which the first topping
// and the button positions need, and moveX is at least 2.8, which keeps the zone on one box.
void BuildPizzaBoxes(Engine& e, Scene&, const PizzaBoxesContent& c) {
  MinigameFrame frame = BuildMinigameFrame(e, {.name = "PizzaBoxes", .backdrop = Color::Rgb(222, 236, 246),
                                               .title = Key("boxes.title"), .hint = Key("boxes.hint"), .clock = true,
                                               .seconds = c.seconds, .loseTitle = Key("boxes.lose")});
  Transform* world = frame.world;

  // The belt's track stands still; the boxes ride on the controller's object.
  Draw(e, "Track", world, Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(72, 74, 84)), {0, kBeltY, 0}, 1, 0)
      ->transform()
      ->SetLocalScale({60, kBoxSize + 0.6f, 1});
  GameObject* beltObject = e.CreateObject("Belt", world);
  beltObject->transform()->SetLocalPosition({0, kBeltY, 0});
  auto* belt = beltObject->AddComponent<Pizza2>();
  belt->ease = c.ease;
  // The boxes are spaced by this same value, so one step puts the next box exactly where the last
  // one stood.
  belt->MoveX = c.moveX;
  belt->TotPizza2ToCheck = c.toCheck;
  belt->StartSeconds = c.seconds;
  ConnectFrame(*belt, frame);
  belt->StarsParticle = MakeStarBurst(e, "StarsParticle", world, 12, 0.6f, false);
  belt->StarsParticle->transform()->SetLocalPosition({0, kBeltY + 0.3f, 0});

  std::vector<IngredientPizza2Info> kinds;
  const std::shared_ptr<AnimationClip> close = CloseClip();
  for (const PizzaBoxesContent::Kind& kind : c.kinds) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Box " + kind.label;
    controller->AddState("Open");
    // PizzaIngredient2 fires this trigger by the hash of its name, so the two spellings must stay
    // the same. No transition leads out of "Close", so a shut box does not open again.
    controller->AddParameter("ClosePizzaBox", AnimatorParameterType::Trigger);
    controller->AddState("Close", close);
    controller->AddTransition({.from = "Open", .to = "Close", .conditions = {{"ClosePizzaBox", AnimatorCondition::Mode::If, 0}}});
    kinds.push_back({kind.sprite, kind.type, controller});
  }
  const Sprite* carton = Sprites::MakeShape(Sprite::Shape::RoundedRect, kCardboard, {100, 100}, 0.12f);
  const Sprite* inside = Sprites::MakeShape(Sprite::Shape::RoundedRect, kCardboardInside, {100, 100}, 0.1f);
  for (int i = 0; i < c.boxes; ++i) {
    GameObject* boxObject = e.CreateObject("Box " + std::to_string(i), beltObject->transform());
    // Boxes are laid out leftwards from the zone's x: with a step of 3 they stand at 0, -3, -6 and
    // so on. The first is in the zone from the start, and the belt has to move right to bring the
    // others.
    boxObject->transform()->SetLocalPosition({-c.moveX * static_cast<float>(i), 0, 0});
    auto* collider = boxObject->AddComponent<BoxCollider2D>();
    collider->SetSize(kBoxCollider);
    collider->SetIsTrigger(true);
    // Each layer is smaller than the one below and sorts above it, so a rim of the lower one
    // shows: 2.2, 1.89, 1.72, 1.41 and 1.1 units. The lid (6) and its tick (7) sort above them
    // all.
    Draw(e, "Carton", boxObject->transform(), carton, {}, kBoxSize, 1);
    Draw(e, "Inside", boxObject->transform(), inside, {}, kBoxSize * 0.86f, 2);
    Draw(e, "Crust", boxObject->transform(), Sprites::Get("pizza_base"), {}, kBoxSize * 0.78f, 3);
    Draw(e, "Sauce", boxObject->transform(), Sprites::Get("pizza_base_sauce"), {}, kBoxSize * 0.64f, 4);
    // The first kind's picture only fills the place until the box draws its own pizza in Awake.
    SpriteRenderer* topping = Draw(e, "Topping", boxObject->transform(), kinds.front().sprite, {}, kBoxSize * 0.5f, 5);
    GameObject* lid = e.CreateObject("Lid", boxObject->transform());
    lid->transform()->SetLocalPosition(kLidOpenAt);
    lid->transform()->SetLocalScale(kLidOpenScale);
    Draw(e, "Cardboard", lid->transform(), carton, {}, kBoxSize * 1.02f, 6);
    // A tick on the closed lid: 1 unit across once the clip has grown it.
    GameObject* tick = e.CreateObject("Tick", lid->transform());
    tick->transform()->SetLocalScale({0, 0, 1});
    Draw(e, "Mark", tick->transform(), Sprites::Get("check"), {}, kBoxSize * 0.45f, 7);
    auto* box = boxObject->AddComponent<PizzaIngredient2>();
    // Each box gets its own copy of the list, so the shuffle in one box leaves the others' lists
    // alone. The list has to be filled before Awake runs, which draws nothing from an empty one.
    box->IngredientSprites = kinds;
    box->IngredientSpriteRenderer = topping;
    box->PizzaScatolaAnimator = boxObject->AddComponent<Animator>();
  }
  // Parented to the world and not to the belt, otherwise it would travel with the boxes.
  GameObject* zone = e.CreateObject("CheckZone", world);
  zone->transform()->SetLocalPosition({0, kBeltY, 0});
  auto* zoneCollider = zone->AddComponent<BoxCollider2D>();
  zoneCollider->SetSize(kZoneSize);
  zoneCollider->SetIsTrigger(true);
  zone->AddComponent<Pizza2CheckZone>()->Belt = belt;

  // The arrow over the check zone, and the answers.
  Transform* area = frame.playArea;
  Image* arrow = Picture(area, {.name = "ArrowImage", .size = {90, 90}, .sprite = Sprites::Get("arrow_down")});
  auto* pin = arrow->gameObject()->AddComponent<PinOverWorld>();
  // The target is 0.4 + 1.1 + 1.35 = 2.85 above the world's origin, about 0.7 above the open lid's
  // top edge at 2.17.
  pin->Target = MinigameFrame::kWorldOrigin + Vector3{0, kBeltY + kBoxSize / 2 + 1.35f, 0};  // over the open lid
  pin->SceneCamera = frame.camera;
  belt->ArrowImage = arrow->gameObject();
  for (size_t i = 0; i < c.kinds.size(); ++i) {
    const PizzaBoxesContent::Kind& kind = c.kinds[i];
    // The centres fall at -410, 0 and 410; with buttons 390 wide this leaves 20 between
    // neighbours.
    Image* back = Picture(area, {.name = "Answer " + std::to_string(i), .anchor = kBottom,
                                 .position = {-410 + 410 * static_cast<float>(i), 22}, .size = {390, 120},
                                 .sprite = Sprites::Get("button"), .stretch = true, .raycastTarget = true});
    Picture(back->transform(), {.name = "Pizza", .anchor = kLeft, .position = {12, 0}, .size = {100, 100},
                                .sprite = Sprites::Get("pizza_base_sauce"), .stretch = true});
    // The bot finds this picture by the name "Topping" and compares its sprite with the one in the
    // box, so both must come from the same kind.
    Picture(back->transform(), {.name = "Topping", .anchor = kLeft, .position = {26, 0}, .size = {72, 72}, .sprite = kind.sprite});
    Label(back->transform(), {.name = "Label", .anchor = kRight, .position = {-12, 0}, .size = {262, 104},
                              .text = Key(kind.label), .fontSize = 30, .color = Color::white(), .bold = true});
    const int32_t type = static_cast<int32_t>(kind.type);
    // The handler outlives this loop, so it takes the kind's number by value and holds no
    // reference to the content.
    back->gameObject()->AddComponent<Button>()->onClick.Subscribe([belt, type] { belt->CheckPizza(type); });
  }

  auto* launcher = e.CreateObject("StartPizzaMinigame2")->AddComponent<StartPizzaMinigame2>();
  launcher->UIRect = frame.banner;
  launcher->ease = Ease::OutBack;
  launcher->PizzaMinigame = belt;
}

}  // namespace ws
