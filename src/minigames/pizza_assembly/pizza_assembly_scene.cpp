/*
 * Builds the pizza scene's object tree in code and wires its components together by direct
 * references, taking positions, sprites, sounds and timings from the layout. The controller is
 * made early because the order pictures, clock, slot, leave button and result screens are stored
 * in it or point back to it. The launcher comes last: its intro clip calls it back to play the
 * stars and then to set the game going. The hand hint and both result screens are built inactive
 * and wait to be switched on.
 */
#include "minigames/pizza_assembly/pizza_assembly_scene.h"

#include <memory>
#include <string>

#include "minigames/minigame_lose_ui.h"
#include "minigames/pizza_assembly/draggable_item.h"
#include "minigames/pizza_assembly/hand_tut_pizza_minigame1.h"
#include "minigames/pizza_assembly/pizza.h"
#include "minigames/pizza_assembly/pizza_slot.h"
#include "minigames/pizza_assembly/start_pizza_minigame.h"
#include "minigames/pizza_assembly/sugo_draggable_item.h"
#include "minigames/ui_victory.h"
#include "minigames/unload_shop_scene.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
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

// Over the station's own interface.
constexpr int kCanvasOrder = 50;

// The empty-name case lets a caller pass "" to ImageAt and set the sprite itself afterwards, as
// the clock does.
const Sprite* SpriteNamed(const std::string& name) { return name.empty() ? nullptr : Sprites::Get(name); }

RectTransform* Place(GameObject* g, Vector2 position, Vector2 size) {
  RectTransform* rt = GetRectTransform(g);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

Image* ImageAt(Engine& e, const std::string& name, Transform* parent, Vector2 position, Vector2 size,
               const std::string& sprite) {
  GameObject* g = CreateUiObject(e, name, parent);
  Place(g, position, size);
  Image* image = g->AddComponent<Image>();
  image->sprite = SpriteNamed(sprite);
  return image;
}

// The source goes on the given object and only gets its clip here; the component that receives the
// returned pointer decides when it plays.
AudioSource* Sound(GameObject* g, const std::string& clip) {
  auto* source = g->AddComponent<AudioSource>();
  source->clip = clip;
  return source;
}

// With looping off and a rate of zero, the burst of 30 at time 0 is the whole effect. The object
// starts inactive, so callers keep its GameObject rather than the particle system: activating it
// is what sets the burst off.
ParticleSystem* Burst(Engine& e, const std::string& name, Transform* parent) {
  GameObject* g = CreateUiObject(e, name, parent);
  auto* particles = g->AddComponent<ParticleSystem>();
  particles->main.loop = false;
  particles->main.duration = 1;
  particles->emission.rateOverTime = 0;
  particles->emission.bursts = {{0, 30}};
  g->SetActive(false);
  return particles;
}

// A result panel that pops in from nothing.
RectTransform* Panel(Engine& e, const std::string& name, Transform* parent, const std::string& label) {
  GameObject* g = CreateUiObject(e, name, parent);
  RectTransform* rt = Place(g, {0, 40}, {520, 240});
  // Nothing of the panel shows while x and y are zero. The rect is returned so that the victory or
  // lose component, which also holds the ease, can scale it up.
  rt->SetLocalScale({0, 0, 1});
  g->AddComponent<Image>()->color = Color::Rgb(255, 248, 225);
  GameObject* textObject = CreateUiObject(e, "Label", g->transform());
  GetRectTransform(textObject)->Stretch();
  auto* text = textObject->AddComponent<Text>();
  text->text = label;
  text->fontSize = 56;
  text->color = Color::Rgb(90, 60, 40);
  text->raycastTarget = false;
  return rt;
}

}  // namespace

// Must run with a valid layout, but leaves the game idle: the clock waits for the launcher's
// StartTimer at the end of the intro.
void BuildPizzaAssemblyScene(Engine& e, const PizzaAssemblyLayout& layout) {
  Canvas* canvas = CreateCanvas(e, "PizzaCanvas", kCanvasOrder);
  Transform* root = canvas->transform();
  // Takes every tap that misses the game, so the station beneath stays out of reach.
  GameObject* background = CreateUiObject(e, "Background", root);
  GetRectTransform(background)->Stretch();
  Image* backgroundImage = background->AddComponent<Image>();
  backgroundImage->sprite = SpriteNamed(layout.backgroundSprite);
  backgroundImage->color = Color::Rgb(250, 236, 210);

  // The controller and its order card.
  GameObject* managerObject = CreateUiObject(e, "PizzaManager", root);
  Pizza* pizza = managerObject->AddComponent<Pizza>();
  pizza->StartSeconds = layout.startSeconds;
  // The braces fill the controller's entries by position, names first and picture second, so the
  // field order of those types matters here and for the toppings below.
  for (const auto& base : layout.basePizzas) pizza->BasePizzas.push_back({base.ingredients, SpriteNamed(base.sprite)});
  for (const auto& topping : layout.extraToppings)
    pizza->LevelOneIngredients.push_back({topping.ingredient, SpriteNamed(topping.sprite)});
  Image* card = ImageAt(e, "OrderCard", root, layout.orderCardPosition, layout.orderCardSize, "");
  card->color = Color::white();
  // Both pictures are sized from the card's height alone. At the default height of 260 a third is
  // about 86.7: the base picture is 138.7 square, centred 43.3 above the middle, and the topping
  // is 69.3 square, centred 86.7 below it, which leaves a gap of 26 between them. A card narrower
  // than about 0.53 of its height would let the base picture stick out at the sides.
  const float third = layout.orderCardSize.y / 3;
  pizza->PizzaImage = ImageAt(e, "PizzaImage", card->transform(), {0, third / 2}, {third * 1.6f, third * 1.6f}, "");
  pizza->PizzaFirstImage = ImageAt(e, "PizzaFirstImage", card->transform(), {0, -third}, {third * 0.8f, third * 0.8f}, "");

  // The clock: a filling ring with the seconds left.
  Image* timer = ImageAt(e, "TimerImage", root, layout.timerPosition, layout.timerSize, "");
  timer->sprite = Sprites::MakeShape(Sprite::Shape::Circle, Color::Rgb(230, 90, 60));
  timer->fillMethod = FillMethod::Radial360;
  timer->fillOrigin = 2;
  timer->raycastTarget = false;
  pizza->TimerImage = timer;
  GameObject* timeObject = CreateUiObject(e, "TimeText", timer->transform());
  GetRectTransform(timeObject)->Stretch();
  Text* timeText = timeObject->AddComponent<Text>();
  timeText->fontSize = 44;
  timeText->raycastTarget = false;
  pizza->TimeText = timeText;

  // The pizza base, where everything is dropped.
  Image* base = ImageAt(e, "PizzaSlot", root, layout.pizzaPosition, layout.pizzaSize, layout.baseSprite);
  // The slot shares the base picture's object, so that picture is both the area that receives
  // drops and the image the slot swaps when the sauce lands.
  auto* slot = base->gameObject()->AddComponent<PizzaSlot>();
  slot->SugoPizza = SpriteNamed(layout.sauceBaseSprite);
  slot->BasePizzaImage = base;
  slot->SoundEffect = Sound(base->gameObject(), layout.dropSound);
  slot->PizzaManager = pizza;

  // The shelf: the sauce spoon and the topping pieces.
  GameObject* shelf = CreateUiObject(e, "Shelf", root);
  GetRectTransform(shelf)->Stretch();
  for (const auto& piece : layout.pieces) {
    Image* image = ImageAt(e, piece.ingredient, shelf->transform(), piece.position, piece.size, piece.sprite);
    auto* item = image->gameObject()->AddComponent<DraggableItem>();
    item->ItemRectTransform = image->rectTransform();
    item->image = image;
    item->spread = SpriteNamed(piece.spreadSprite);
    // Must be spelt exactly as in the recipes, since ingredients are matched by comparing these
    // strings.
    item->IngredientName = piece.ingredient;
  }
  Image* spoon = ImageAt(e, "Sauce", shelf->transform(), layout.saucePosition, layout.sauceSize, layout.sauceSprite);
  // The spoon gets its own component instead of DraggableItem, because it returns to the shelf
  // after each drop while a topping stays on the pizza.
  auto* sauce = spoon->gameObject()->AddComponent<SugoDraggableItem>();
  sauce->image = spoon;
  sauce->IngredientName = layout.sauceIngredient;

  // The hand hint, over everything but the result screens; shown by the launcher.
  Image* handImage = ImageAt(e, "HandTutorial", root, layout.handStart, {90, 90}, layout.handSprite);
  // The hint starts on top of the spoon, so if it took pointer hits it would block the very drag
  // it demonstrates.
  handImage->raycastTarget = false;
  auto* hand = handImage->gameObject()->AddComponent<HandTutPizzaMinigame1>();
  hand->imageRectTransform = handImage->rectTransform();
  hand->animationDuration = layout.handDuration;
  hand->targetAnchorPosition = layout.handTarget;
  handImage->gameObject()->SetActive(false);
  // Set here because the hint is built after the spoon, which needs it to stop the hint on the
  // first drag.
  sauce->HandTutImage = hand;

  // The leave control.
  if (layout.leaveButton) {
    Image* leaveImage = ImageAt(e, "Leave", root, layout.leavePosition, {110, 70}, "");
    leaveImage->color = Color::Rgb(200, 80, 70);
    auto* leave = leaveImage->gameObject()->AddComponent<UnloadShopScene>();
    leave->MiniGame = pizza;
    // The captured bare pointer is to a component on the button's own object, so the two share a
    // lifetime.
    leaveImage->gameObject()->AddComponent<Button>()->onClick.Subscribe([leave] { leave->UnloadShop(); });
  }

  // The result screens.
  GameObject* victoryObject = CreateUiObject(e, "VictoryText", root);
  GetRectTransform(victoryObject)->Stretch();
  auto* victory = victoryObject->AddComponent<UIVictory>();
  victory->WinRectTransform = Panel(e, "VictoryPanel", victoryObject->transform(), "Well done!");
  // The burst is inactive in its own right, so activating the victory screen does not start it;
  // UIVictory holds the object to switch it on separately.
  victory->VictoryParticle = Burst(e, "VictoryParticle", victoryObject->transform())->gameObject();
  victory->AudioFeedback = Sound(victoryObject, layout.victorySound);
  victory->ease = layout.victoryEase;
  victoryObject->SetActive(false);
  pizza->VictoryText = victoryObject;

  GameObject* loseObject = CreateUiObject(e, "LoseImage", root);
  GetRectTransform(loseObject)->Stretch();
  auto* lose = loseObject->AddComponent<MinigameLoseUI>();
  lose->LoseRectTransform = Panel(e, "LosePanel", loseObject->transform(), "Oh no!");
  lose->LoseSound = Sound(loseObject, layout.loseSound);
  lose->ease = layout.loseEase;
  loseObject->SetActive(false);
  pizza->LoseImage = loseObject;

  // The launcher, driven by the intro animation's events.
  GameObject* launcherObject = CreateUiObject(e, "Launcher", root);
  auto* launcher = launcherObject->AddComponent<StartPizzaMinigame>();
  launcher->PizzaMinigame = pizza;
  launcher->StarsParticle = Burst(e, "StarsParticle", launcherObject->transform())->gameObject();
  launcher->StartSound = Sound(launcherObject, layout.startSound);
  launcher->HandTutorial = handImage->gameObject();
  auto intro = std::make_shared<AnimationClip>();
  intro->name = "Intro";
  intro->length = layout.introLength;
  // With the defaults the stars come at 0.5 s and the clock starts at 2 s, so introParticleAt
  // should stay below introLength.
  intro->events.push_back({layout.introParticleAt, [launcher](Animator&) { launcher->PlayParticle(); }});
  // Nothing else built here starts the game: without this callback StartTimer stays unset and the
  // bot's Act keeps returning false.
  intro->OnDone([launcher](Animator&) { launcher->StartTimer(); });
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "PizzaIntro";
  controller->AddState("Intro", intro);
  launcherObject->AddComponent<Animator>()->SetController(controller);
}

}  // namespace ws
