/*
 * Builds the objects of the minigame from its content and wires them to one controller. Fruit and
 * bombs become templates, recipes that run later for each copy, while the spawn points, ground and
 * basket are created at once under the world root and the buttons under the canvas. Tags, child
 * names and the trigger name tie these objects to the code that reacts to them, so they must stay
 * in step with it. The returned parts give the caller access to what was built.
 */
#include "minigames/fruit_catching/fruit_catching_scene.h"

#include <memory>
#include <string>

#include "minigames/fruit_catching/bomba_frutta.h"
#include "minigames/fruit_catching/cesto_frutta.h"
#include "minigames/fruit_catching/frutta.h"
#include "minigames/fruit_catching/fruit_catching_content.h"
#include "minigames/kit/minigame_frame.h"
#include "platform/input/input.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "ui_kit/kit.h"

namespace ws {

namespace {

// `size` is a scale factor on both axes, so it equals scene units only for a sprite one unit
// across.
SpriteRenderer* WorldPicture(Engine& e, const char* name, Transform* parent, const Sprite* sprite, Vector3 at, float size,
                             int order) {
  GameObject* g = e.CreateObject(name, parent);
  g->transform()->SetLocalPosition(at);
  g->transform()->SetLocalScale({size, size, 1});
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  return r;
}

// What a falling thing looks like; the templates keep a copy (they outlive the content).
struct FallingLook {
  const Sprite* sprite = nullptr;
  float size = 1, radius = 0.5f;
};

// A falling thing: its picture on a child (so a halo can sit behind it) and its trigger.
void Falling(GameObject& g, const FallingLook& look) {
  auto* trigger = g.AddComponent<CircleCollider2D>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(look.radius);
  // Only the child is scaled; the root keeps scale 1, so the trigger's radius stays in scene units
  // whatever the picture's size.
  WorldPicture(g.engine(), "Picture", g.transform(), look.sprite, {}, look.size, 5);
}

Template* FallingTemplate(Engine& e, const std::string& name, std::function<void(GameObject&)> recipe) {
  // A template already known by this name wins and the new recipe is dropped, so building the
  // scene again adds no duplicates, but a changed look under an old name has no effect.
  if (Template* t = e.FindTemplate(name)) return t;
  return e.CreateTemplate(name, std::move(recipe));
}

// The basket's picture of `size` squashes a little and springs back.
std::shared_ptr<AnimatorController> BasketBounce(float size) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Catch";
  clip->length = 0.25f;
  // The track finds its target by the child name "Picture" and writes absolute scales, so `size`
  // must be the one the basket's picture was built with. For size 4 the picture is 4.72 by 3.28 at
  // 0.08 s and back to 4 by 4 at 0.25 s.
  clip->tracks.push_back({"Picture", AnimationTrack::Property::LocalScale,
                          {{0, {size, size, 1}}, {0.08f, {size * 1.18f, size * 0.82f, 1}}, {0.25f, {size, size, 1}}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Cesto";
  controller->AddState("Idle");
  // The trigger name must equal the string CestoFrutta hashes in its constructor.
  controller->AddTriggeredClip("Frutta", clip);
  return controller;
}

// A big arrow pointing the way it steers (`turn`: degrees from pointing up).
HoldButton* SteeringButton(Transform* canvas, const char* name, Vector2 at, Vector2 size, float turn,
                           std::vector<KeyCode> keys) {
  Image* back = kit::Picture(canvas, {.name = name, .position = at, .size = size, .sprite = Sprites::Get("button"),
                                      .stretch = true, .raycastTarget = true});
  // The arrow is a square sized from the button's height, so a wide button does not distort it: a
  // height of 150 gives 82.5.
  kit::Picture(back->transform(), {.name = "Arrow", .size = {size.y * 0.55f, size.y * 0.55f},
                                   .sprite = Sprites::Get("triangle"), .stretch = true})
      ->transform()
      ->SetLocalEulerZ(turn);
  auto* button = back->gameObject()->AddComponent<HoldButton>();
  button->keys = std::move(keys);
  return button;
}

}  // namespace

FruitCatchingParts BuildFruitCatchingParts(Engine& e, const FruitCatchingContent& c, Transform* world, Transform* canvas) {
  FruitCatchingParts parts;

  // The templates: every kind of fruit, and the bomb with its halo.
  for (const Sprite* sprite : c.fruitSprites) {
    const FallingLook look{sprite, c.fallingSize, c.fallingRadius};
    // The sprite's name is part of the template's name because templates are looked up by name
    // alone; two kinds whose sprites share a name would share one template.
    parts.fruit.push_back(FallingTemplate(e, "Frutta " + (sprite ? sprite->name : std::string()), [look](GameObject& g) {
      Falling(g, look);
      g.AddComponent<Frutta>();
    }));
  }
  const FallingLook bomb{c.bombSprite, c.fallingSize, c.fallingRadius};
  parts.bomb = FallingTemplate(e, "BombaFrutta", [bomb](GameObject& g) {
    // Order 4 puts the halo behind the bomb's picture at 5, and the factor 1.25 leaves a rim
    // showing: a picture of size 2 gets a halo of 2.5.
    WorldPicture(g.engine(), "Halo", g.transform(), Sprites::Get("circle"), {}, bomb.size * 1.25f, 4)->color =
        Color::Rgb(235, 50, 40, 150);
    Falling(g, bomb);
    g.AddComponent<BombaFrutta>();
  });

  GameObject* spawnRoot = e.CreateObject("SpawnPositions", world);
  std::vector<Ref<GameObject>> spawnPoints;
  for (size_t i = 0; i < c.spawnPositions.size(); ++i) {
    // Since CestoFrutta places copies under the parent of the chosen point, the falling things
    // gather under this SpawnPositions object.
    GameObject* p = e.CreateObject("SpawnPosition" + std::to_string(i), spawnRoot->transform());
    p->transform()->SetLocalPosition({c.spawnPositions[i].x, c.spawnPositions[i].y, 0});
    spawnPoints.push_back(p);
  }

  // The ground zone under the basket: a strip of grass.
  SpriteRenderer* ground = WorldPicture(e, "OutCestoFrutta", world, Sprites::White(), {c.groundCenter.x, c.groundCenter.y, 0}, 1, 1);
  ground->color = Color::Rgb(96, 160, 70);
  // Scale is the wanted size over the sprite's own size, so the strip covers groundSize whatever
  // the size of the white sprite.
  ground->transform()->SetLocalScale({c.groundSize.x / ground->size().x, c.groundSize.y / ground->size().y, 1});
  ground->gameObject()->tag = CestoFrutta::kGroundTag;
  // The collider takes the unscaled sprite size because the transform's scale already stretches
  // it; passing groundSize would apply the stretch twice.
  ground->gameObject()->AddComponent<BoxCollider2D>()->SetSize(ground->size());
  parts.ground = ground->gameObject();

  // The basket and its controller.
  GameObject* basketObject = e.CreateObject("CestoFrutta", world);
  // Falling copies recognise the basket by this tag alone, so without it nothing would be caught.
  basketObject->tag = CestoFrutta::kBasketTag;
  basketObject->transform()->SetLocalPosition({c.basketStart.x, c.basketStart.y, 0});
  // The picture sits a tenth of its size above the basket's origin, 0.4 for size 4, and order 6
  // draws it over the falling things.
  WorldPicture(e, "Picture", basketObject->transform(), c.basketSprite ? c.basketSprite : Sprites::Get("basket"),
               {0, c.basketPicture * 0.1f, 0}, c.basketPicture, 6);
  auto* zone = basketObject->AddComponent<BoxCollider2D>();
  // The zone is on the basket's root, not on the picture, so the catch bounce never changes what
  // can be caught.
  zone->SetSize(c.basketSize);
  zone->SetIsTrigger(true);
  auto* basket = basketObject->AddComponent<CestoFrutta>();
  basket->StartSeconds = c.startSeconds;
  basket->MinX = c.basketMinX;
  basket->MaxX = c.basketMaxX;
  basket->SpawnPositions = std::move(spawnPoints);
  // The fruit list is passed as a copy: the controller shuffles its own, and parts.fruit keeps the
  // content's order.
  basket->SetTemplates(parts.fruit, parts.bomb);
  auto* animator = basketObject->AddComponent<Animator>();
  animator->SetController(BasketBounce(c.basketPicture));
  basket->CestoAnimator = animator;
  basket->AudioFeedback = basketObject->AddComponent<AudioSource>();
  basket->AudioFeedback->clip = c.catchSound;
  // A few stars over the basket for every fruit caught.
  basket->PickupParticle = MakeStarBurst(e, "PickupParticle", basketObject->transform(), 8, c.basketSize.x * 0.3f, false);
  parts.basket = basket;

  // The steering buttons, held.
  parts.left = SteeringButton(canvas, "MoveLeft", c.leftButton, c.buttonSize, 90, {KeyCode::LeftArrow, KeyCode::A});
  parts.right = SteeringButton(canvas, "MoveRight", c.rightButton, c.buttonSize, -90, {KeyCode::RightArrow, KeyCode::D});
  // The handlers hold a plain pointer, so the basket has to live as long as the buttons can fire.
  // Press and release set and clear one flag per side; a release that never arrived would leave
  // the basket moving.
  parts.left->onPress.Subscribe([basket] { basket->MoveLeft(); });
  parts.left->onRelease.Subscribe([basket] { basket->StopMoveLeft(); });
  parts.right->onPress.Subscribe([basket] { basket->MoveRight(); });
  parts.right->onRelease.Subscribe([basket] { basket->StopMoveRight(); });
  return parts;
}

}  // namespace ws
