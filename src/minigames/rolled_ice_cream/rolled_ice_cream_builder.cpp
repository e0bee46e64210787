/*
 * Assembles the scene from the content: frame, world, caption, controls, tap areas, lose-screen
 * comparison and launcher. BuildRolledIceCreamPlay supplies the Gelateria, the scraper and the
 * containers, so it has to run before the interface objects are wired to them. Presses reach the
 * scraper through subscribed handlers; the order and the caught rolls reach the caption and the
 * comparison through the shared Gelateria. Both of those also keep a pointer to the content, which
 * must therefore outlive the scene.
 */
#include "minigames/rolled_ice_cream/rolled_ice_cream_builder.h"

#include <memory>
#include <string>

#include "minigames/kit/minigame_frame.h"
#include "minigames/minigame_session.h"
#include "minigames/rolled_ice_cream/container_choice.h"
#include "minigames/rolled_ice_cream/gelateria.h"
#include "minigames/rolled_ice_cream/ice_container.h"
#include "minigames/rolled_ice_cream/order_caption.h"
#include "minigames/rolled_ice_cream/order_comparison.h"
#include "minigames/rolled_ice_cream/raschetta.h"
#include "minigames/rolled_ice_cream/rolled_ice_cream_play.h"
#include "minigames/rolled_ice_cream/scrape_button.h"
#include "minigames/rolled_ice_cream/start_ice_minigame.h"
#include "minigames/unload_shop_scene.h"
#include "platform/input/input.h"
#include "platform/media/animator.h"
#include "platform/media/sprite.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "ui_kit/kit.h"

namespace ws {
namespace {
using namespace kit;

// Canvas units of the reference screen. The controls sit in the bottom corners, clear of the
// containers' sweep.
constexpr Vector2 kArrowSize{120, 100};
constexpr Vector2 kScrapeSize{230, 100};
constexpr float kEdge = 30;

// The hand nods towards the scrape control.
std::shared_ptr<AnimatorController> NodController(Vector2 at) {
  // The keys are whole positions, not offsets, so `at` has to be the hand's own place. For x 310
  // the hand goes 310, 340, 310 over 0.8 s, and the equal first and last keys let the loop repeat
  // without a jump.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Nod";
  clip->length = 0.8f;
  clip->loop = true;
  clip->tracks.push_back({"", AnimationTrack::Property::LocalPosition,
                          {{0, {at.x, at.y, 0}}, {0.4f, {at.x + 30, at.y, 0}}, {0.8f, {at.x, at.y, 0}}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "HandNod";
  controller->AddState("Nod", clip);
  return controller;
}

// A picture in a row of the lose screen's comparison.
Image* Slot(Transform* row, const std::string& name, float x, float size) {
  return Picture(row, {.name = name, .anchor = kLeft, .position = {x, 0}, .size = {size, size}});
}

}  // namespace

void BuildRolledIceCream(Engine& e, Scene&, const RolledIceCreamContent& c) {
  MinigameFrame frame = BuildMinigameFrame(e, {.name = "RolledIce", .backdrop = Color::Rgb(232, 246, 252), .cameraSize = 5,
                                               .title = Key("rolled.title"), .hint = Key("rolled.hint"), .clock = true,
                                               .seconds = c.startSeconds, .hand = true,
                                               .victoryTitle = Key("rolled.victory"), .loseTitle = Key("rolled.lose")});
  RolledIceCreamParts parts = BuildRolledIceCreamPlay(e, frame.world, c);
  Gelateria* g = parts.gelateria;
  ConnectFrame(*g, frame);
  frame.leave->MiniGame = g;

  // The look phase: the order's card is in the world; its caption here.
  Image* note = Picture(frame.playArea, {.name = "InitialBackground", .anchor = kBottom, .position = {0, 24}, .size = {720, 96},
                                         .sprite = Sprites::Get("panel"), .stretch = true});
  g->InitialBackground = note->rectTransform();
  // Shows the remember text until OrderCaption has an order to put in its place.
  Text* caption = Label(note->transform(), {.name = "PrepareTheIceText", .size = {700, 84}, .text = Key("rolled.remember"),
                                            .fontSize = 30, .bold = true});
  g->PrepareTheIceText = caption->gameObject();
  auto* says = caption->gameObject()->AddComponent<OrderCaption>();
  says->GelateriaManager = g;
  says->Caption = caption;
  says->Content = &c;

  // The play phase's controls: steps in the bottom left, the scrape in the bottom right.
  RectTransform* controls = Fill(frame.playArea, "TouchButtons");
  Raschetta* scraper = parts.scraper;
  ButtonParts left = MakeButton(controls, {.name = "Left", .anchor = kBottomLeft, .position = {kEdge, kEdge}, .size = kArrowSize,
                                           .icon = Sprites::Get("arrow_left")});
  // The handlers keep a plain pointer, so the scraper must live as long as the buttons can be
  // pressed.
  left.button->onClick.Subscribe([scraper] { scraper->MoveLeft(); });
  // x is 2 * 30 + 120 = 180: the left arrow ends at 150, which leaves the same 30 units between
  // the arrows as at the screen's edge.
  ButtonParts right = MakeButton(controls, {.name = "Right", .anchor = kBottomLeft, .position = {2 * kEdge + kArrowSize.x, kEdge},
                                            .size = kArrowSize, .icon = Sprites::Get("arrow_right")});
  right.button->onClick.Subscribe([scraper] { scraper->MoveRight(); });
  Image* scrape = Picture(controls, {.name = "Scrape", .anchor = kBottomRight, .position = {-kEdge, kEdge}, .size = kScrapeSize,
                                     .sprite = Sprites::Get("button_green"), .stretch = true, .raycastTarget = true});
  Picture(scrape->transform(), {.name = "Icon", .anchor = kLeft, .position = {14, 0}, .size = {64, 64}, .sprite = Sprites::Get("arrow_up")});
  Label(scrape->transform(), {.name = "Label", .anchor = kRight, .position = {-12, 0}, .size = {140, 80}, .text = Key("rolled.scrape"),
                              .fontSize = 30, .color = Color::white(), .bold = true});
  auto* touch = scrape->gameObject()->AddComponent<TouchButton>();
  touch->onPressed.Subscribe([scraper] { scraper->MoveUp(); });
  // The scraper holds its control as well, because MoveUp makes it not interactable until the
  // scraper is back down.
  scraper->touch = touch;
  auto* follow = scrape->gameObject()->AddComponent<ScrapeButton>();
  follow->Touch = touch;
  follow->Picture = scrape;
  // Built inactive, so the scraper cannot be worked during the look phase; the Gelateria is given
  // the object to switch on.
  controls->gameObject()->SetActive(false);
  g->TouchButtons = controls->gameObject();

  // The hint hand beside the scrape control, shown with the controls.
  const Vector2 handAt{640 - kEdge - kScrapeSize.x - 70, -360 + kEdge + kScrapeSize.y / 2};
  frame.hand->sprite = Sprites::Get("hand_right");
  // handAt is (310, -280): the scrape control's left edge is at 640 - 30 - 230 = 380, and the
  // hand's place is 70 units left of it, level with the control's middle.
  frame.hand->rectTransform()->SetAnchoredPosition(handAt);
  // The animation gets the same point, since its keys would otherwise move the hand elsewhere.
  frame.hand->gameObject()->AddComponent<Animator>()->SetController(NodController(handAt));
  g->HandTut = frame.hand->gameObject();

  // A tap on a container chooses it: a tap area over its picture.
  std::vector<ContainerChoice*> choices;
  for (IceContainer* container : parts.containers) {
    auto* choice = container->gameObject()->AddComponent<ContainerChoice>();
    choice->Container = container;
    choice->GelateriaManager = g;
    // As a child of the container, the area follows it down and along the sweep.
    GameObject* area = e.CreateObject("TapArea", container->transform());
    auto* box = area->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({c.containerSize, c.containerSize * 1.2f});
    choices.push_back(choice);
  }
  // The rivals can be linked only after the loop has made both choices. CheckRolledIceCream
  // accepts exactly two containers, so this test holds for content that passed it.
  if (choices.size() == 2) {
    choices[0]->Other = choices[1];
    choices[1]->Other = choices[0];
  }

  // On the lose screen, the order beside what was made of it.
  Transform* loseRoot = frame.lose->transform();
  Image* compare = Picture(loseRoot, {.name = "Comparison", .position = {0, -262}, .size = {620, 120},
                                      .sprite = Sprites::Get("panel"), .stretch = true});
  auto* comparison = compare->gameObject()->AddComponent<OrderComparison>();
  // OnEnable returns early while the manager or the content is null, so the slots are filled only
  // by an enabling that comes after both are set.
  comparison->GelateriaManager = g;
  comparison->Content = &c;
  for (IceContainer* container : parts.containers) comparison->Containers.emplace_back(container);
  Label(compare->transform(), {.name = "Ordered", .anchor = kLeft, .position = {12, 0}, .size = {110, 60}, .text = Key("rolled.ordered"),
                               .fontSize = 22, .bold = true, .alignment = TextAnchor::MiddleLeft});
  Label(compare->transform(), {.name = "Made", .anchor = kLeft, .position = {322, 0}, .size = {110, 60}, .text = Key("rolled.made"),
                               .fontSize = 22, .bold = true, .alignment = TextAnchor::MiddleLeft});
  const char* names[3] = {"Container", "First", "Second"};
  // The index order is the one OrderComparison fills: container, first roll, second roll. The
  // ordered slots are placed at 120, 180 and 240, the made ones at 430, 490 and 550; at 56 wide
  // they stand 4 units apart.
  for (int i = 0; i < 3; ++i) {
    const float step = 60 * static_cast<float>(i);
    comparison->Ordered[i] = Slot(compare->transform(), "Ordered" + std::string(names[i]), 120 + step, 56);
    comparison->Made[i] = Slot(compare->transform(), "Made" + std::string(names[i]), 430 + step, 56);
  }

  // The launcher slides the banner in, then the look phase begins.
  auto* launcher = e.CreateObject("StartIceMinigame", frame.canvas->transform())->AddComponent<StartIceMinigame>();
  launcher->UIRect = frame.banner;
  launcher->ease = Ease::OutBack;
}

}  // namespace ws
