/*
 * Creates the scene's objects in one pass and wires their components together. The shared frame
 * comes first, since it supplies the play area, hand, camera and canvas; the controller, card,
 * pizza, shelf, hand, launcher and intro follow, and later parts store references to earlier ones.
 * The content must already have passed its reader: the first base is used without a test for an
 * empty list, and so is the lookup of each extra. After the build, the intro clip's callbacks
 * drive the launcher, which holds the controller.
 */
#include "minigames/pizza_assembly/pizza_assembly_builder.h"

#include <memory>
#include <string>

#include "minigames/kit/minigame_frame.h"
#include "minigames/kit/pin_over_interface.h"
#include "minigames/minigame_session.h"
#include "minigames/unload_shop_scene.h"
#include "platform/media/camera.h"
#include "platform/ui/canvas.h"
#include "minigames/pizza_assembly/draggable_item.h"
#include "minigames/pizza_assembly/hand_tut_pizza_minigame1.h"
#include "minigames/pizza_assembly/pizza.h"
#include "minigames/pizza_assembly/pizza_assembly_content.h"
#include "minigames/pizza_assembly/pizza_order_card.h"
#include "minigames/pizza_assembly/pizza_slot.h"
#include "minigames/pizza_assembly/shelf_spot.h"
#include "minigames/pizza_assembly/start_pizza_minigame.h"
#include "minigames/pizza_assembly/sugo_draggable_item.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "ui_kit/kit.h"

namespace ws {
namespace {
using namespace kit;

// Canvas units of the reference screen, from its centre.
constexpr Vector2 kPizzaAt{60, 40};
constexpr float kPizzaSize = 330;
constexpr Vector2 kShelfAt{60, 16};  // from the bottom edge
constexpr Vector2 kShelfSize{900, 150};
constexpr float kSpotSize = 120;
// Pictures of a base's recipe the card has room for (the loader takes longer recipes; the card
// then shows their first steps).
constexpr int kRecipeSteps = 4;
// The intro: stars and the start sound at kStarsAt, the game from kIntroSeconds on.
constexpr float kStarsAt = 0.6f;
constexpr float kIntroSeconds = 2;

// A shelf spot with its piece and the piece's name under it.
struct ShelfParts {
  // The spot is the piece's home parent; the piece is what the pointer drags.
  RectTransform* spot = nullptr;
  Image* piece = nullptr;
};

// What a topping looks like once spread on the pizza: its own picture, a little smaller.
const Sprite* Spread(const Sprite* sprite) {
  // Only emoji are made anew, at 78 by 78 against the shelf piece's 92; any other picture, or
  // null, comes back unchanged.
  return sprite && sprite->kind == Sprite::Kind::Emoji ? Sprites::Emoji(sprite->text, {78, 78}) : sprite;
}

}  // namespace

void BuildPizzaAssembly(Engine& e, Scene&, const PizzaAssemblyContent& pz) {
  // The hand has to be requested here, because frame.hand is dereferenced further down without a
  // test.
  MinigameFrame frame = BuildMinigameFrame(e, {.name = "Pizza", .title = Key("pizza.title"), .hint = Key("pizza.hint"),
                                               .slideBanner = false,
                                               .clock = true, .seconds = pz.seconds, .hand = true,
                                               .victoryTitle = Key("pizza.victory"), .loseTitle = Key("pizza.lose")});
  Transform* area = frame.playArea;

  GameObject* controller = e.CreateObject("Pizza");
  auto* pizza = controller->AddComponent<Pizza>();
  pizza->StartSeconds = pz.seconds;
  ConnectFrame(*pizza, frame);
  frame.leave->MiniGame = pizza;
  for (const PizzaAssemblyContent::Base& b : pz.bases) pizza->BasePizzas.push_back({b.recipe, b.sprite, b.label});
  // Find returns null for a name that is not on the shelf. The content reader rejects such extras,
  // so the result is used directly.
  for (const std::string& x : pz.extras) pizza->LevelOneIngredients.push_back({x, pz.Find(x)->sprite});

  // The order card.
  Transform* card = Picture(area, {.name = "OrderCard", .anchor = kLeft, .position = {30, 30}, .size = {270, 440},
                                   .sprite = Sprites::Get("panel"), .stretch = true})
                        ->transform();
  Label(card, {.name = "Title", .anchor = kTop, .position = {0, -10}, .size = {250, 40}, .text = Key("pizza.order"),
               .fontSize = 30, .bold = true});
  // The first base is only a filler until Pizza::ShowOrder sets the ordered base's picture and
  // hands its label to the card.
  pizza->PizzaImage = Picture(card, {.name = "PizzaImage", .anchor = kTop, .position = {0, -52}, .size = {130, 130},
                                     .sprite = pz.bases.front().sprite});
  auto* order = card->gameObject()->AddComponent<PizzaOrderCard>();
  order->NameText = Label(card, {.name = "PizzaName", .anchor = kTop, .position = {0, -186}, .size = {250, 40},
                                 .text = Key(pz.bases.front().label), .fontSize = 30, .bold = true});
  // Pictures 50 wide stand 56 apart, at x -84, -28, 28 and 84, which is even about the card's
  // middle.
  for (int i = 0; i < kRecipeSteps; ++i)
    order->Steps.push_back(Picture(card, {.name = "Step" + std::to_string(i), .anchor = kTop,
                                          .position = {-84 + 56.0f * static_cast<float>(i), -240}, .size = {50, 50}}));
  Label(card, {.name = "Plus", .anchor = kBottom, .position = {-104, 34}, .size = {40, 50}, .text = Literal("+"),
               .fontSize = 44, .bold = true});
  // It has no sprite yet; ShowOrder sets one once the extra topping is known.
  pizza->PizzaFirstImage = Picture(card, {.name = "Extra", .anchor = kBottom, .position = {-52, 24}, .size = {72, 72}});
  order->ExtraText = Label(card, {.name = "ExtraName", .anchor = kBottom, .position = {50, 36}, .size = {150, 50},
                                  .fontSize = 22, .bold = true});
  // Show receives the recipe as bare names, so the card is given the picture and label of the
  // sauce and of each topping here.
  order->Ingredients.push_back({pz.sauce.name, pz.sauce.sprite, pz.sauce.label});
  for (const PizzaAssemblyContent::Ingredient& t : pz.toppings) order->Ingredients.push_back({t.name, t.sprite, t.label});
  pizza->OrderCard = order;

  // The pizza base, where everything is dropped.
  Image* base = Picture(area, {.name = "PizzaSlot", .position = kPizzaAt, .size = {kPizzaSize, kPizzaSize},
                               .sprite = Sprites::Get("pizza_base"), .stretch = true, .raycastTarget = true});
  auto* slot = base->gameObject()->AddComponent<PizzaSlot>();
  slot->BasePizzaImage = base;
  slot->SugoPizza = Sprites::Get("pizza_base_sauce");
  slot->PizzaManager = pizza;
  slot->SoundEffect = base->gameObject()->AddComponent<AudioSource>();
  slot->SoundEffect->clip = "Pop";

  // The shelf: the sauce, then the toppings.
  Transform* shelf = Picture(area, {.name = "Shelf", .anchor = kBottom, .position = kShelfAt, .size = kShelfSize,
                                    .sprite = Sprites::Get("panel_dark"), .stretch = true})
                         ->transform();
  // One column more than there are toppings, for the sauce.
  const int count = static_cast<int>(pz.toppings.size()) + 1;
  // Returns the centre of column i, measured from the shelf's middle, with the width split evenly.
  // For 5 pieces a column is 900 / 5 = 180 wide, so column 0 lies at -450 + 90 = -360 and column 2
  // at 0.
  auto slotX = [count](int i) {
    return -kShelfSize.x / 2 + kShelfSize.x * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
  };
  // Builds what sauce and toppings have in common and returns both parts, because the caller adds
  // the fitting drag component to the piece and stores the spot as its parent.
  auto shelfSpot = [&](int i, const PizzaAssemblyContent::Ingredient& ingredient, float pieceSize) {
    ShelfParts parts;
    parts.spot = kit::Rect(shelf, {.name = ingredient.name + " Spot", .position = {slotX(i), 8}, .size = {kSpotSize, kSpotSize}});
    parts.spot->gameObject()->AddComponent<ShelfSpot>();
    parts.piece = Picture(parts.spot, {.name = ingredient.name, .size = {pieceSize, pieceSize}, .sprite = ingredient.sprite,
                                       .raycastTarget = true});
    Label(parts.spot, {.name = "Name", .anchor = kBottom, .position = {0, -14}, .size = {130, 26}, .text = Key(ingredient.label),
                       .fontSize = 20, .color = Color::white()});
    return parts;
  };
  ShelfParts sauce = shelfSpot(0, pz.sauce, 96);
  // The sauce has a drag component of its own, with no spread picture or rectangle to set; it is
  // also given the tutorial hand further down.
  auto* spoon = sauce.piece->gameObject()->AddComponent<SugoDraggableItem>();
  spoon->image = sauce.piece;
  spoon->parentAfterDrag = sauce.spot;
  spoon->IngredientName = pz.sauce.name;
  for (size_t i = 0; i < pz.toppings.size(); ++i) {
    const PizzaAssemblyContent::Ingredient& t = pz.toppings[i];
    // Column 0 is taken by the sauce, so topping i goes to column i + 1.
    ShelfParts topping = shelfSpot(static_cast<int>(i) + 1, t, 92);
    auto* item = topping.piece->gameObject()->AddComponent<DraggableItem>();
    // End drag needs this rectangle both to put a released piece back on the shelf and to fix a
    // placed one on the pizza.
    item->ItemRectTransform = topping.piece->rectTransform();
    item->image = topping.piece;
    item->spread = Spread(t.sprite);
    // A starting value: OnBeginDrag stores the piece's actual parent again at each drag.
    item->parentAfterDrag = topping.spot;
    item->IngredientName = t.name;
  }

  // The hand shows the sauce's way from its spot on the shelf to the pizza, its fingertip on
  // the path; the hand is a child of the canvas, measured from its middle.
  const Vector2 sauceAt{kShelfAt.x + slotX(0), -360 + kShelfAt.y + kShelfSize.y / 2 + 8};
  // The hand's middle is kept 10 to the right of the path and 40 below it. With 5 pieces it moves
  // from (-290, -301) to (70, 0).
  const Vector2 fingertip{10, -40};
  RectTransform* handRect = frame.hand->rectTransform();
  // The tween is given only its target, so this position is where each pass begins.
  handRect->SetAnchoredPosition(sauceAt + fingertip);
  auto* hand = handRect->gameObject()->AddComponent<HandTutPizzaMinigame1>();
  hand->imageRectTransform = handRect;
  hand->targetAnchorPosition = kPizzaAt + fingertip;
  hand->animationDuration = 1.2f;
  spoon->HandTutImage = hand;

  // The launcher, driven by the intro animation's events: stars over the pizza, then the game.
  GameObject* launcherObject = e.CreateObject("StartPizzaMinigame", frame.canvas->transform());
  auto* launcher = launcherObject->AddComponent<StartPizzaMinigame>();
  launcher->PizzaMinigame = pizza;
  launcher->HandTutorial = handRect->gameObject();
  launcher->StartSound = launcherObject->AddComponent<AudioSource>();
  launcher->StartSound->clip = "Start";
  // The burst is created in the frame's world and not on the canvas, so the pin gets the pizza's
  // rectangle and the camera to relate the two.
  GameObject* stars = MakeStarBurst(e, "StarsParticle", frame.world, 18, 1, true)->gameObject();
  auto* pin = stars->AddComponent<PinOverInterface>();
  pin->Target = base->rectTransform();
  pin->SceneCamera = frame.camera;
  // Kept inactive so that no stars show before the intro reaches their moment.
  stars->SetActive(false);
  launcher->StarsParticle = stars;

  // The intro: the pizza and the card grow in, the stars burst, then the game starts.
  auto intro = std::make_shared<AnimationClip>();
  intro->name = "PizzaIntro";
  intro->length = kIntroSeconds;
  // Tracks name their targets by path from the canvas, which carries the Animator. The paths must
  // match the names given to the objects above, so rename both together.
  intro->tracks.push_back({"PlayArea/PizzaSlot", AnimationTrack::Property::LocalScale,
                           {{0, {0.3f, 0.3f, 1}}, {kStarsAt, {1, 1, 1}}}});
  intro->tracks.push_back({"PlayArea/OrderCard", AnimationTrack::Property::LocalScale,
                           {{0, {0.6f, 0.6f, 1}}, {kStarsAt, {1, 1, 1}}}});
  // The callbacks hold a plain pointer to the launcher, which must therefore live as long as the
  // clip can play. Its object is a child of the canvas that plays it.
  intro->events.push_back({kStarsAt, [launcher](Animator&) { launcher->PlayParticle(); }});
  // The clip lasts 2 s, so the game starts 1.4 s after the stars.
  intro->OnDone([launcher](Animator&) { launcher->StartTimer(); });
  auto controllerAsset = std::make_shared<AnimatorController>();
  controllerAsset->name = "PizzaIntro";
  controllerAsset->AddState("Intro", intro);
  // Attached last, when the clip has its tracks and callbacks and the objects it moves exist.
  frame.canvas->gameObject()->AddComponent<Animator>()->SetController(controllerAsset);
}

}  // namespace ws
