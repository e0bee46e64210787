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
#include "scenes/scene_kit.h"

namespace ws {

namespace scenes {
namespace {
using namespace kit;

GameObject* ResultScreen(Transform* canvas, const char* name, const char* title, const char* emoji, Color color,
                         RectTransform** panelOut) {
  RectTransform* root = Fill(canvas, name);
  auto* dim = root->gameObject()->AddComponent<Image>();
  dim->sprite = Sprites::Get("overlay");
  Image* panel = Picture(root, "Panel", kCenter, {}, {560, 360}, Sprites::Get("panel"));
  panel->preserveAspect = false;
  panel->transform()->SetLocalScale({0.2f, 0.2f, 1});
  Picture(panel->transform(), "Face", kCenter, {0, 50}, {150, 150}, Sprites::Get(emoji));
  Text* t = Label(panel->transform(), "Title", kBottom, {0, 40}, {520, 70}, title, 52, color);
  t->fontStyle = FontStyle::Bold;
  *panelOut = panel->rectTransform();
  root->gameObject()->SetActive(false);
  return root->gameObject();
}

}  // namespace

void BuildPizzaAssembly(Engine& e, Scene&) {
  const content::Pizza& pz = content::Current().pizza;
  Canvas* canvas = CreateCanvas(e, "PizzaCanvas", 30);
  Transform* root = canvas->transform();
  auto* back = Fill(root, "Kitchen")->gameObject()->AddComponent<Image>();
  back->sprite = Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(255, 236, 204));
  back->raycastTarget = true;  // the station stays out of reach while the minigame runs

  GameObject* controller = e.CreateObject("Pizza");
  auto* pizza = controller->AddComponent<Pizza>();
  pizza->StartSeconds = pz.seconds;
  for (const content::Pizza::Base& b : pz.bases) pizza->BasePizzas.push_back({b.recipe, b.sprite});
  for (const content::Ingredient& x : pz.extras) pizza->LevelOneIngredients.push_back({x.name, x.sprite});

  // The order card.
  Image* card = Picture(root, "OrderCard", kLeft, {30, 60}, {250, 380}, Sprites::Get("panel"));
  card->preserveAspect = false;
  Label(card->transform(), "Title", kTop, {0, -16}, {230, 44}, "Order", 34)->fontStyle = FontStyle::Bold;
  pizza->PizzaImage = Picture(card->transform(), "PizzaImage", kTop, {0, -70}, {160, 160}, Sprites::Get("pizza"));
  Label(card->transform(), "Plus", kTop, {0, -236}, {230, 40}, "+", 40);
  pizza->PizzaFirstImage = Picture(card->transform(), "Extra", kTop, {0, -276}, {90, 90}, Sprites::Get("mushroom"));

  // The clock.
  Image* clock = Picture(root, "Clock", kTop, {0, -20}, {300, 70}, Sprites::Get("panel_dark"));
  clock->preserveAspect = false;
  Picture(clock->transform(), "Icon", kLeft, {8, 0}, {54, 54}, Sprites::Get("clock"));
  Image* fill = Picture(clock->transform(), "TimerFill", kLeft, {70, 0}, {150, 24}, Sprites::Get("bar_fill"));
  fill->preserveAspect = false;
  pizza->TimerImage = fill;
  Text* seconds = Label(clock->transform(), "Seconds", kRight, {-8, 0}, {70, 60}, std::to_string(pz.seconds), 34,
                        Color::white());
  seconds->fontStyle = FontStyle::Bold;
  pizza->TimeText = seconds;

  // The pizza base, where everything is dropped.
  Image* base = Picture(root, "PizzaBase", kCenter, {60, 60}, {330, 330},
                        Sprites::MakeShape(Sprite::Shape::Circle, Color::Rgb(240, 200, 130)));
  base->raycastTarget = true;
  auto* slot = base->gameObject()->AddComponent<PizzaSlot>();
  slot->BasePizzaImage = base;
  slot->SugoPizza = Sprites::MakeShape(Sprite::Shape::Circle, Color::Rgb(214, 64, 44));
  slot->PizzaManager = pizza;

  // The shelf: the sauce, then the toppings.
  Image* shelf = Picture(root, "Shelf", kBottom, {60, 16}, {1000, 150}, Sprites::Get("panel_dark"));
  shelf->preserveAspect = false;
  const int count = static_cast<int>(pz.toppings.size()) + 1;
  auto slotX = [count](int i) { return -450.0f + 900.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count); };
  RectTransform* handRect = kit::Rect(root, "Hand", kCenter, {0, 0}, {90, 90});
  auto* handImage = handRect->gameObject()->AddComponent<Image>();
  handImage->sprite = Sprites::Get("hand");
  handImage->raycastTarget = false;
  auto* hand = handRect->gameObject()->AddComponent<HandTutPizzaMinigame1>();
  hand->imageRectTransform = handRect;
  hand->targetAnchorPosition = {60, 60};
  handRect->gameObject()->SetActive(false);

  auto shelfSpot = [&](int i, const std::string& name) {
    RectTransform* spot = kit::Rect(shelf->transform(), name + " Spot", kCenter, {slotX(i), 0}, {120, 120});
    spot->gameObject()->AddComponent<ShelfSpot>();
    return spot;
  };
  RectTransform* sauceSpot = shelfSpot(0, pz.sauce.name);
  Image* sauce = Picture(sauceSpot, pz.sauce.name, kCenter, {}, {104, 104}, pz.sauce.sprite);
  sauce->raycastTarget = true;
  auto* spoon = sauce->gameObject()->AddComponent<SugoDraggableItem>();
  spoon->image = sauce;
  spoon->parentAfterDrag = sauceSpot;
  spoon->IngredientName = pz.sauce.name;
  spoon->HandTutImage = hand;
  Label(sauceSpot, "Name", kBottom, {0, -14}, {140, 26}, pz.sauce.name, 20, Color::white());
  for (size_t i = 0; i < pz.toppings.size(); ++i) {
    const content::Ingredient& t = pz.toppings[i];
    RectTransform* spot = shelfSpot(static_cast<int>(i) + 1, t.name);
    Image* piece = Picture(spot, t.name, kCenter, {}, {100, 100}, t.sprite);
    piece->raycastTarget = true;
    auto* item = piece->gameObject()->AddComponent<DraggableItem>();
    item->ItemRectTransform = piece->rectTransform();
    item->image = piece;
    item->spread = t.sprite;
    item->parentAfterDrag = spot;
    item->IngredientName = t.name;
    Label(spot, "Name", kBottom, {0, -14}, {140, 26}, t.name, 20, Color::white());
  }

  RectTransform* winPanel = nullptr;
  RectTransform* losePanel = nullptr;
  GameObject* victory = ResultScreen(root, "Victory", "Delizioso!", "happy", Color::Rgb(40, 140, 60), &winPanel);
  auto* win = victory->AddComponent<UIVictory>();
  win->WinRectTransform = winPanel;
  GameObject* lose = ResultScreen(root, "Lose", "Wrong pizza…", "angry", Color::Rgb(190, 50, 40), &losePanel);
  auto* loss = lose->AddComponent<MinigameLoseUI>();
  loss->LoseRectTransform = losePanel;
  pizza->VictoryText = victory;
  pizza->LoseImage = lose;

  GameObject* launcherObject = e.CreateObject("StartPizzaMinigame");
  auto* launcher = launcherObject->AddComponent<StartPizzaMinigame>();
  launcher->PizzaMinigame = pizza;
  launcher->HandTutorial = handRect->gameObject();
  launcherObject->AddComponent<PizzaIntro>()->launcher = launcher;
}

}  // namespace scenes
}  // namespace ws
