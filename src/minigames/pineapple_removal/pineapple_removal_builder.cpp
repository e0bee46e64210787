/*
 * Builds the scene from the loaded content in one pass: frame, controller, pizza with its pieces,
 * hand and launcher. The controller gets the panel and the list of pieces, while the launcher gets
 * the banner and a pointer to the controller, so the controller must exist first. Pieces are
 * created hidden, one for each place in the content. Positions in the content count from the
 * pizza's middle, which is why pieces are children of the crust and the hand's points are shifted
 * by kPizzaAt.
 */
#include "minigames/pineapple_removal/pineapple_removal_builder.h"

#include <string>

#include "minigames/kit/minigame_frame.h"
#include "minigames/minigame_session.h"
#include "minigames/pineapple_removal/draggable_ingredient3.h"
#include "minigames/pineapple_removal/hand_tut_pizza_minigame3.h"
#include "minigames/pineapple_removal/pineapple_removal_content.h"
#include "minigames/pineapple_removal/pizza_minigame3.h"
#include "minigames/pineapple_removal/start_pizza_minigame3.h"
#include "platform/media/audio_source.h"
#include "platform/media/sprite.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "ui_kit/kit.h"

namespace ws {
namespace {
using namespace kit;

// Canvas units: the panel waits a screen below its place and slides up to 0.
constexpr float kPanelStartY = -720;
// Shared by the crust and the hand's path, so moving the pizza moves the hint with it.
constexpr Vector2 kPizzaAt{0, -30};
constexpr float kPieceSize = 84;
// The cheese and basil that stay on the pizza: places as shares of its radius.
constexpr Vector2 kGarnish[] = {{-0.55f, 0.1f}, {0.5f, -0.35f}, {0.05f, 0.62f}, {-0.2f, -0.6f}, {0.62f, 0.3f}};

}  // namespace

void BuildPineappleRemoval(Engine& e, Scene&, const PineappleRemovalContent& c) {
  MinigameFrame frame = BuildMinigameFrame(e, {.name = "Pineapple", .backdrop = Color::Rgb(236, 246, 226),
                                               .title = Key("pineapple.title"), .hint = Key("pineapple.hint"),
                                               .clock = true, .seconds = c.seconds, .hand = true});
  auto* controller = e.CreateObject("PizzaMinigame3")->AddComponent<PizzaMinigame3>();
  controller->StartSeconds = c.seconds;
  ConnectFrame(*controller, frame);
  controller->ease = c.ease;

  // The panel: the pizza and every place a piece may lie.
  RectTransform* panel = kit::Rect(frame.playArea, {.name = "PizzaPanel", .position = {0, kPanelStartY}, .size = {1280, 720}});
  // The panel is built below its place; the controller holds it together with the ease for the
  // slide.
  controller->UIRect = panel;
  Image* crust = Picture(panel, {.name = "Pizza", .position = kPizzaAt, .size = {c.pizzaSize, c.pizzaSize},
                                 .sprite = Sprites::Get("pizza_base"), .stretch = true});
  Picture(crust->transform(), {.name = "Sauce", .size = {c.pizzaSize * 0.86f, c.pizzaSize * 0.86f},
                               .sprite = Sprites::Get("pizza_base_sauce"), .stretch = true});
  // Garnish places are shares of this radius and scale with the pizza: at size 420 it is 210, so
  // the first garnish lies at (-115.5, 21). Piece places are canvas units and do not scale.
  const float radius = c.pizzaSize / 2;
  for (size_t i = 0; i < std::size(kGarnish); ++i)
    Picture(crust->transform(), {.name = "Garnish " + std::to_string(i), .position = kGarnish[i] * radius,
                                 .size = {70, 70}, .sprite = Sprites::Get(i % 2 ? "basil" : "cheese")});
  for (size_t i = 0; i < c.places.size(); ++i) {
    // The piece must be a raycast target for the pointer to reach its drag handlers. Its parent
    // must stay the crust, since the bot's strategy takes the parent's rectangle as the pizza to
    // drag out of.
    Image* piece = Picture(crust->transform(), {.name = "Ananas " + std::to_string(i), .position = c.places[i],
                                                .size = {kPieceSize, kPieceSize}, .sprite = Sprites::Get("pineapple"),
                                                .raycastTarget = true});
    auto* drag = piece->gameObject()->AddComponent<DraggableIngredient3>();
    drag->CanvasGroup = piece->gameObject()->AddComponent<CanvasGroup>();
    drag->SoundFeedback = piece->gameObject()->AddComponent<AudioSource>();
    drag->SoundFeedback->clip = "Whoosh";
    // Hidden until chosen for the visit; the list below holds every candidate, shown or not.
    piece->gameObject()->SetActive(false);
    controller->Ananas.push_back(piece->gameObject());
  }

  // The hand: from a piece's place on the pizza out past the rim, fading, twice.
  RectTransform* handRect = frame.hand->rectTransform();
  // The path is given from the pizza's middle, so a `from` of (50, 20) becomes (50, -10) here; the
  // target below gets the same shift.
  handRect->SetAnchoredPosition(kPizzaAt + c.handFrom);
  auto* hand = handRect->gameObject()->AddComponent<HandTutPizzaMinigame3>();
  hand->imageRectTransform = handRect;
  hand->image = frame.hand;
  hand->animationDuration = c.handSeconds;
  hand->targetAnchorPosition = kPizzaAt + c.handTo;
  hand->targetAlpha = c.handAlpha;
  handRect->gameObject()->SetActive(true);

  auto* launcher = e.CreateObject("StartPizzaMinigame3")->AddComponent<StartPizzaMinigame3>();
  launcher->UIRect = frame.banner;
  launcher->ease = c.ease;
  launcher->PizzaMinigame = controller;
}

}  // namespace ws
