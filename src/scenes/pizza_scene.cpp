/*
 * Builds the pizza minigame's canvas from the content tables and wires its components together.
 * The Pizza component is the hub and is created first: the drop slot and the launcher store a
 * pointer to it, and later steps fill in its order card, clock and result screens. Draggable
 * pieces sit on a shelf, each tied to the spot it belongs to, and the base in the middle carries
 * the slot. Control enters from the other end, since PizzaIntro holds the launcher, which holds
 * the Pizza and the tutorial hand.
 */
#include "scenes/pizza_scene.h"

#include <string>

#include "minigames/minigame_lose_ui.h"
#include "minigames/pizza_assembly/draggable_item.h"
#include "minigames/pizza_assembly/hand_tut_pizza_minigame1.h"
#include "minigames/pizza_assembly/pizza.h"
#include "minigames/pizza_assembly/pizza_intro.h"
#include "minigames/pizza_assembly/pizza_slot.h"
#include "minigames/pizza_assembly/shelf_spot.h"
#include "minigames/pizza_assembly/start_pizza_minigame.h"
#include "minigames/pizza_assembly/sugo_draggable_item.h"
#include "minigames/ui_victory.h"
#include "platform/media/sprite.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "scenes/content.h"
#include "ui_kit/kit.h"

namespace ws {

namespace scenes {
namespace {
using namespace kit;

// A result screen: a panel that pops in from small with a face and a title.
struct ResultParts {
  // The full-screen dim, inactive after building. Switching it on shows the panel too, because the
  // panel is its child.
  GameObject* root = nullptr;
  // Handed to the result component separately from the root, so the panel can be scaled without
  // scaling the dim.
  RectTransform* panel = nullptr;
};

// The two outcomes differ only in name, title, face and colour. The root is already inactive on
// return, so the caller adds its result component to a hidden object.
ResultParts ResultScreen(Transform* canvas, const char* name, const char* titleKey, const char* emoji, Color color) {
  Image* dim = Backdrop(canvas, {.name = name, .sprite = Sprites::Get("overlay")});
  Image* panel = Picture(dim->transform(), {.name = "Panel", .size = {560, 360}, .sprite = Sprites::Get("panel")});
  // A fifth of full size: 560 by 360 starts out as 112 by 72. The face and title are children, so
  // they shrink along with it.
  panel->transform()->SetLocalScale({0.2f, 0.2f, 1});
  Picture(panel->transform(), {.name = "Face", .position = {0, 50}, .size = {150, 150}, .sprite = Sprites::Get(emoji)});
  Label(panel->transform(), {.name = "Title", .anchor = kBottom, .position = {0, 40}, .size = {520, 70}, .text = Key(titleKey),
                             .fontSize = 52, .color = color, .bold = true});
  dim->gameObject()->SetActive(false);
  return {dim->gameObject(), panel->rectTransform()};
}

// A shelf spot with its piece and the piece's name under it.
struct ShelfParts {
  // Stays on the shelf while its piece is dragged; the piece receives it as the parent to have
  // after the drag.
  RectTransform* spot = nullptr;
  Image* piece = nullptr;
};

}  // namespace

void BuildPizzaAssembly(Engine& e, Scene&) {
  const content::Pizza& pz = content::Current().pizza;
  Canvas* canvas = CreateCanvas(e, "PizzaCanvas", 30);
  Transform* root = canvas->transform();
  // The station stays out of reach while the minigame runs.
  Backdrop(root, {.name = "Kitchen", .sprite = Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(255, 236, 204))});

  GameObject* controller = e.CreateObject("Pizza");
  auto* pizza = controller->AddComponent<Pizza>();
  pizza->StartSeconds = pz.seconds;
  for (const content::Pizza::Base& b : pz.bases) pizza->BasePizzas.push_back({b.recipe, b.sprite});
  for (const content::Ingredient& x : pz.extras) pizza->LevelOneIngredients.push_back({x.name, x.sprite});

  // The order card.
  Transform* card = Picture(root, {.name = "OrderCard", .anchor = kLeft, .position = {30, 60}, .size = {250, 380},
                                   .sprite = Sprites::Get("panel")})
                        ->transform();
  // The card's rows are stacked by hand from its top edge: title 16 to 60, pizza 70 to 230, plus
  // sign 236 to 276, extra 276 to 366, within a height of 380. A taller row means moving each one
  // below it.
  Label(card, {.name = "Title", .anchor = kTop, .position = {0, -16}, .size = {230, 44}, .text = Key("pizza.order"),
               .fontSize = 34, .bold = true});
  pizza->PizzaImage = Picture(card, {.name = "PizzaImage", .anchor = kTop, .position = {0, -70}, .size = {160, 160},
                                     .sprite = Sprites::Get("pizza")});
  Label(card, {.name = "Plus", .anchor = kTop, .position = {0, -236}, .size = {230, 40}, .text = Literal("+"), .fontSize = 40});
  pizza->PizzaFirstImage = Picture(card, {.name = "Extra", .anchor = kTop, .position = {0, -276}, .size = {90, 90},
                                          .sprite = Sprites::Get("mushroom")});

  // The clock.
  Transform* clock = Picture(root, {.name = "Clock", .anchor = kTop, .position = {0, -20}, .size = {300, 70},
                                    .sprite = Sprites::Get("panel_dark")})
                         ->transform();
  Picture(clock, {.name = "Icon", .anchor = kLeft, .position = {8, 0}, .size = {54, 54}, .sprite = Sprites::Get("clock")});
  // The fill runs from 70 to 220 and the seconds begin at 222 (300 - 8 - 70), so a wider bar would
  // run under the number.
  pizza->TimerImage = Picture(clock, {.name = "TimerFill", .anchor = kLeft, .position = {70, 0}, .size = {150, 24},
                                      .sprite = Sprites::Get("bar_fill")});
  // Starts with the same value as StartSeconds, so the clock reads correctly before anything
  // updates it.
  pizza->TimeText = Label(clock, {.name = "Seconds", .anchor = kRight, .position = {-8, 0}, .size = {70, 60},
                                  .text = Literal(std::to_string(pz.seconds)), .fontSize = 34, .color = Color::white(),
                                  .bold = true});

  // The pizza base, where everything is dropped.
  Image* base = Picture(root, {.name = "PizzaBase", .position = {60, 60}, .size = {330, 330},
                               .sprite = Sprites::MakeShape(Sprite::Shape::Circle, Color::Rgb(240, 200, 130)),
                               .raycastTarget = true});
  // The slot shares the base image's object, which is a raycast target so that a dropped piece can
  // find it.
  auto* slot = base->gameObject()->AddComponent<PizzaSlot>();
  slot->BasePizzaImage = base;
  slot->SugoPizza = Sprites::MakeShape(Sprite::Shape::Circle, Color::Rgb(214, 64, 44));
  slot->PizzaManager = pizza;

  // The shelf: the sauce, then the toppings.
  Transform* shelf = Picture(root, {.name = "Shelf", .anchor = kBottom, .position = {60, 16}, .size = {1000, 150},
                                    .sprite = Sprites::Get("panel_dark")})
                         ->transform();
  // One more than the toppings, because the sauce takes place 0.
  const int count = static_cast<int>(pz.toppings.size()) + 1;
  // Splits 900 units into equal cells and returns the centre of cell i. With five toppings count
  // is 6, so the cells are 150 wide and the centres run from -375 to 375. From eight places on, a
  // cell is 112.5 or less and the 120-wide spots overlap.
  auto slotX = [count](int i) { return -450.0f + 900.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count); };
  // Made before the sauce, whose draggable component needs the hand.
  Image* handImage = Picture(root, {.name = "Hand", .size = {90, 90}, .sprite = Sprites::Get("hand")});
  RectTransform* handRect = handImage->rectTransform();
  auto* hand = handRect->gameObject()->AddComponent<HandTutPizzaMinigame1>();
  hand->imageRectTransform = handRect;
  // The same numbers as the position of PizzaBase, so the hand points at the pizza. Move the two
  // together.
  hand->targetAnchorPosition = {60, 60};
  // Hidden at first; the launcher and the sauce piece both hold it.
  handRect->gameObject()->SetActive(false);

  // Builds the part that sauce and toppings share; the caller adds the drag component, which
  // differs. The captured references are fine because the lambda is used only inside this
  // function.
  auto shelfSpot = [&](int i, const content::Ingredient& ingredient, float pieceSize) {
    ShelfParts parts;
    parts.spot = kit::Rect(shelf, {.name = ingredient.name + " Spot", .position = {slotX(i), 0}, .size = {120, 120}});
    parts.spot->gameObject()->AddComponent<ShelfSpot>();
    parts.piece = Picture(parts.spot, {.name = ingredient.name, .size = {pieceSize, pieceSize}, .sprite = ingredient.sprite,
                                       .raycastTarget = true});
    return parts;
  };
  // Called after the piece exists, which makes the name a later sibling of it under the spot.
  auto shelfName = [](RectTransform* spot, const content::Ingredient& ingredient) {
    Label(spot, {.name = "Name", .anchor = kBottom, .position = {0, -14}, .size = {140, 26}, .text = Key(ingredient.label),
                 .fontSize = 20, .color = Color::white()});
  };
  ShelfParts sauce = shelfSpot(0, pz.sauce, 104);
  auto* spoon = sauce.piece->gameObject()->AddComponent<SugoDraggableItem>();
  spoon->image = sauce.piece;
  spoon->parentAfterDrag = sauce.spot;
  spoon->IngredientName = pz.sauce.name;
  spoon->HandTutImage = hand;
  shelfName(sauce.spot, pz.sauce);
  // Topping i goes to place i + 1, past the sauce. An empty list leaves the sauce alone in the
  // centre of the shelf.
  for (size_t i = 0; i < pz.toppings.size(); ++i) {
    const content::Ingredient& t = pz.toppings[i];
    ShelfParts topping = shelfSpot(static_cast<int>(i) + 1, t, 100);
    auto* item = topping.piece->gameObject()->AddComponent<DraggableItem>();
    item->ItemRectTransform = topping.piece->rectTransform();
    item->image = topping.piece;
    // The same sprite as the piece on the shelf, so both look alike.
    item->spread = t.sprite;
    item->parentAfterDrag = topping.spot;
    item->IngredientName = t.name;
    shelfName(topping.spot, t);
  }

  // Built last on the canvas, after everything they have to cover. Pizza gets only the roots,
  // while each result component gets its panel.
  ResultParts victory = ResultScreen(root, "Victory", "pizza.victory", "happy", Color::Rgb(40, 140, 60));
  victory.root->AddComponent<UIVictory>()->WinRectTransform = victory.panel;
  ResultParts lose = ResultScreen(root, "Lose", "pizza.lose", "angry", Color::Rgb(190, 50, 40));
  lose.root->AddComponent<MinigameLoseUI>()->LoseRectTransform = lose.panel;
  pizza->VictoryText = victory.root;
  pizza->LoseImage = lose.root;

  GameObject* launcherObject = e.CreateObject("StartPizzaMinigame");
  auto* launcher = launcherObject->AddComponent<StartPizzaMinigame>();
  launcher->PizzaMinigame = pizza;
  launcher->HandTutorial = handRect->gameObject();
  // The intro and the launcher share an object, and the intro gets the launcher after its Pizza
  // and hand are set.
  launcherObject->AddComponent<PizzaIntro>()->launcher = launcher;
}

}  // namespace scenes
}  // namespace ws
