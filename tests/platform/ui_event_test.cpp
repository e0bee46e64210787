// Taps and drags through the event system: who is hit, bubbling, blocking, drag order.
#include <gmock/gmock.h>

#include "platform/input/input.h"
#include "platform/media/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "ui_test_support.h"

namespace ws {
namespace {

using ::testing::ElementsAre;
using testing::UiTest;

// Sends taps and pointer phases to the event system and checks which handlers run and in what
// order. Most tests call it directly, where one call is one step of the pointer; the last goes
// through the input and needs frames. Handlers append to the shared events list, so a test clears
// it before each new gesture it compares. A gesture goes Down, Move, then Up or Cancel, and what
// was hit and who took the press decide whether a click, a drop or nothing follows.
TEST_F(UiTest, HelloWorldATapOnAButtonRunsItsHandler) {
  int clicks = 0;
  LoadScene("Menu", [&](Engine& e, Scene&) {
    Canvas* c = CreateCanvas(e, "Interface");
    GameObject* play = CreateUiObject(e, "Play", c->transform());
    GetRectTransform(play)->SetSizeDelta({240, 80});  // centred on the screen
    play->AddComponent<Image>()->sprite = Sprites::Get("button");
    play->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
  });
  // The middle of a 1280 by 720 screen, where the button is centred.
  engine->Get<EventSystem>().Tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

class UiEventTest : public UiTest {
 protected:
  // The handler keeps its own copy of the name, as it runs long after this call has returned.
  Button* MakeButton(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
    Image* img = ImageElement(name, centre, size, parent);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->onClick.Subscribe([this, name] { events.push_back(name + ".onClick"); });
    return b;
  }
  EventSystem& es() { return engine->Get<EventSystem>(); }
};

TEST_F(UiEventTest, TheTopmostElementUnderThePointerTakesTheTap) {
  // Two overlapping buttons (the later sibling on top) and a canvas of higher order over them.
  MakeButton("Lower", {-50, 0}, {200, 100});
  MakeButton("Upper", {50, 0}, {200, 100});
  // The order of 10 puts this canvas over the first, whatever the order of siblings there.
  Canvas* overlay = CreateCanvas(*engine, "Overlay", 10);
  MakeButton("Badge", {100, 0}, {40, 40}, overlay->transform());
  struct Case {
    Vector2 at;
    const char* clicked;
  };
  // Lower covers x from -150 to 50, Upper from -50 to 150 and Badge from 80 to 120, so these
  // points hit one, two, two and none of them.
  const Case cases[] = {
      {At(-120, 0), "Lower.onClick"},
      {At(0, 0), "Upper.onClick"},  // both cover it
      {At(100, 0), "Badge.onClick"},
      {At(300, 0), nullptr},
  };
  for (const Case& c : cases) {
    events.clear();
    es().Tap(c.at);
    if (c.clicked)
      EXPECT_THAT(events, ElementsAre(c.clicked)) << c.at.x;
    else
      EXPECT_TRUE(events.empty()) << c.at.x;
  }
}

TEST_F(UiEventTest, AnUnhandledTapBubblesToTheNearestHandlerAbove) {
  GameObject* card = Element("Card", {0, 0}, {300, 300});
  Log(card);
  GameObject* row = Element("Row", {0, 0}, {200, 100}, card->transform());
  Log(row)->takeClick = false;  // hears it, lets it go on
  // The icon has no handler yet. It is what the tap hits, and the events rise from it to its
  // parents.
  Image* icon = ImageElement("Icon", {0, 0}, {50, 50}, row->transform());
  es().Tap(At(0, 0));
  // Nobody took the press, so nobody hears the release; the click bubbles past Row.
  EXPECT_THAT(events, ElementsAre("Row.Down", "Card.Down", "Row.Click", "Card.Click"));

  // The icon's own handler takes it: nothing goes further.
  events.clear();
  // By default the logger lets the press go on but takes the click, so all three hear Down and the
  // click stops at the icon.
  Log(icon->gameObject());
  es().Tap(At(0, 0));
  EXPECT_THAT(events, ElementsAre("Icon.Down", "Row.Down", "Card.Down", "Icon.Click"));

  // Whoever takes the press hears the release.
  events.clear();
  icon->GetComponent<testing::PointerLog>()->takeDown = true;
  es().Tap(At(0, 0));
  EXPECT_THAT(events, ElementsAre("Icon.Down", "Icon.Up", "Icon.Click"));
}

TEST_F(UiEventTest, AnOpenPanelKeepsWhatIsBeneathOutOfReach) {
  MakeButton("Shop", {0, 0}, {200, 100});
  Image* panel = ImageElement("Panel", {0, 0}, {600, 400});
  panel->color = Color::clear();  // even a transparent panel blocks
  es().Tap(At(0, 0));
  EXPECT_TRUE(events.empty());
  // The panel has no handler, but it still counts as interface under the pointer.
  EXPECT_TRUE(es().IsPointerOverUi(At(0, 0)));

  struct Case {
    const char* how;
    bool hitFlag, groupBlocks, shown;
  };
  // Each case switches off one of the three things that make the panel block, and any one is
  // enough to let the tap through.
  for (const Case& c : {Case{"hit flag off", false, true, true}, Case{"group lets through", true, false, true},
                        Case{"closed", true, true, false}}) {
    panel->raycastTarget = c.hitFlag;
    // The group is added in the first case and reused after that.
    auto* group = panel->GetComponent<CanvasGroup>() ? panel->GetComponent<CanvasGroup>()
                                                     : panel->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = c.groupBlocks;
    panel->gameObject()->SetActive(c.shown);
    events.clear();
    es().Tap(At(0, 0));
    EXPECT_THAT(events, ElementsAre("Shop.onClick")) << c.how;
    // The closed case hides the panel, so it is shown again before the loop goes on.
    panel->gameObject()->SetActive(true);
  }
}

TEST_F(UiEventTest, ANonInteractableButtonSwallowsTapsWithoutRunningHandlers) {
  GameObject* menu = Element("Menu", {0, 0}, {400, 400});
  Log(menu);
  Button* buy = MakeButton("Buy", {0, 0}, {200, 100}, menu->transform());
  buy->onClick.Subscribe([this] { events.push_back("second handler"); });
  es().Tap(At(0, 0));
  // Handlers run in the order they subscribed.
  EXPECT_THAT(events, ElementsAre("Buy.onClick", "second handler"));

  for (int way = 0; way < 2; ++way) {
    events.clear();
    // Pass 0 switches off the button itself; pass 1 leaves it on and switches off a group above
    // it.
    buy->interactable = way != 0;
    menu->AddComponent<CanvasGroup>()->interactable = way != 1;  // way 1: the group says no
    es().ProcessPointer(0, PointerPhase::Down, At(0, 0));
    EXPECT_FALSE(buy->isPressed());
    es().ProcessPointer(0, PointerPhase::Up, At(0, 0));
    // The button still takes the press and the click although it runs nothing. If it let them go
    // on, the menu's log would show them.
    EXPECT_TRUE(events.empty()) << way;  // nothing reaches the menu either
    // Each pass adds its own group, so this one must be gone first; the frame below lets the
    // removal take effect.
    Destroy(menu->GetComponent<CanvasGroup>());
    StepFrames(1);
  }
}

TEST_F(UiEventTest, APressReleasedOffTheButtonIsNoClick) {
  MakeButton("Ok", {0, 0}, {200, 100});
  es().ProcessPointer(0, PointerPhase::Down, At(0, 0));
  // The button ends at x = 100, so the release is off it.
  es().ProcessPointer(0, PointerPhase::Move, At(300, 0));
  es().ProcessPointer(0, PointerPhase::Up, At(300, 0));
  EXPECT_TRUE(events.empty());
  // Sliding within it is still a click.
  es().ProcessPointer(0, PointerPhase::Down, At(0, 0));
  // 80 across and 30 up is inside the half size of 100 by 50.
  es().ProcessPointer(0, PointerPhase::Up, At(80, 30));
  EXPECT_THAT(events, ElementsAre("Ok.onClick"));
}

TEST_F(UiEventTest, ACancelledPressLeavesTheButtonUnpressedAndNeverClicks) {
  Button* ok = MakeButton("Ok", {0, 0}, {200, 100});
  es().ProcessPointer(0, PointerPhase::Down, At(0, 0));
  ASSERT_TRUE(ok->isPressed());
  es().ProcessPointer(0, PointerPhase::Cancel, At(0, 0));
  EXPECT_FALSE(ok->isPressed());
  // Nothing is kept for a cancelled pointer, so the late Up finds no press to finish.
  EXPECT_EQ(es().pointer(0), nullptr);
  es().ProcessPointer(0, PointerPhase::Up, At(0, 0));  // the cancelled finger's late release
  EXPECT_TRUE(events.empty());
}

// The click starts from the lowest object common to the press and the release, and only when
// whoever took the press is released over itself.
TEST_F(UiEventTest, AReleaseOnASiblingClicksTheirParentUnlessThePressWasTaken) {
  GameObject* card = ImageElement("Card", {0, 0}, {500, 200})->gameObject();
  Log(card);
  // Left covers x from -200 to -100, Right from 100 to 200, and the card from -250 to 250 beneath
  // them.
  testing::PointerLog* left = Log(ImageElement("Left", {-150, 0}, {100, 100}, card->transform())->gameObject());
  Log(ImageElement("Right", {150, 0}, {100, 100}, card->transform())->gameObject());
  struct Case {
    bool leftTakesThePress;
    float releaseX;
    std::vector<std::string> clicks;
  };
  const Case cases[] = {
      {false, 150, {"Card.Click"}},  // on the sibling: their parent
      {false, 0, {"Card.Click"}},    // on the parent itself
      {false, -130, {"Left.Click"}},
      {false, 400, {}},  // off the card
      {true, 150, {}},   // the pressed element is released elsewhere
      {true, 0, {}},
      {true, -130, {"Left.Click"}},
  };
  for (const Case& c : cases) {
    left->takeDown = c.leftTakesThePress;
    events.clear();
    // Every case presses Left; only the place of the release and who takes the press differ.
    es().ProcessPointer(0, PointerPhase::Down, At(-150, 0));
    es().ProcessPointer(0, PointerPhase::Up, At(c.releaseX, 0));
    std::vector<std::string> clicks;
    // Down and Up entries depend on who took the press, so only the clicks are compared.
    for (const std::string& e : events)
      if (e.ends_with(".Click")) clicks.push_back(e);
    EXPECT_EQ(clicks, c.clicks) << (c.leftTakesThePress ? "taken, " : "not taken, ") << "released at " << c.releaseX;
  }
}

// A shelf item that, like a topping piece, lifts itself to the top and switches off its hit
// flag while dragged.
class Draggable : public testing::PointerLog {
 public:
  Image* image = nullptr;
  bool lift = true;
  bool OnBeginDrag(PointerEventData& e) override {
    testing::PointerLog::OnBeginDrag(e);
    // Passing true keeps the item where it is on screen while its parent changes. As the root's
    // last child it is then drawn over its siblings.
    transform()->SetParent(transform()->root(), true);
    transform()->SetAsLastSibling();
    // The item stays under the pointer while dragged. With its flag on it would be the hit itself,
    // and the drop target beneath would not be found.
    if (lift) image->raycastTarget = false;
    return true;
  }
  bool OnDrag(PointerEventData& e) override {
    testing::PointerLog::OnDrag(e);
    transform()->SetPosition(e.position);
    return true;
  }
  bool OnEndDrag(PointerEventData& e) override {
    testing::PointerLog::OnEndDrag(e);
    // Back on, so the item can be pressed again after the drag.
    image->raycastTarget = true;
    return true;
  }
};

class UiDragTest : public UiEventTest {
 protected:
  UiDragTest() {
    Image* slot = ImageElement("Pizza", {200, 0}, {200, 200});
    // The slot takes drops, so a drop on it is logged and ends there.
    Log(slot->gameObject())->takeDrop = true;
    GameObject* shelf = Element("Shelf", {-300, 0}, {200, 200});
    Image* img = ImageElement("Cheese", {0, 0}, {80, 80}, shelf->transform());
    item = img->gameObject()->AddComponent<Draggable>();
    // Draggable is added directly and not through Log, so its output list has to be set by hand.
    item->out = &events;
    item->image = img;
  }
  // The last move ends at the middle, so a release at another point also brings a move of its own.
  // The marker in the list separates what happened before the release from what it caused.
  void DragTo(Vector2 to) {
    es().ProcessPointer(0, PointerPhase::Down, At(-300, 0));
    es().ProcessPointer(0, PointerPhase::Move, At(-250, 0));
    es().ProcessPointer(0, PointerPhase::Move, At(0, 0));
    events.push_back("release");
    es().ProcessPointer(0, PointerPhase::Up, to);
  }
  Draggable* item = nullptr;
};

TEST_F(UiDragTest, BeginDragThenDragThenDropThenEndDragInOneRelease) {
  DragTo(At(200, 0));
  // The first move passes the drag threshold and gives both BeginDrag and a Drag. The release
  // first drags to its own point, then drops, and ends the drag last.
  EXPECT_THAT(events, ElementsAre("Cheese.Down", "Cheese.BeginDrag", "Cheese.Drag", "Cheese.Drag", "release",
                                  "Cheese.Drag", "Pizza.Drop", "Cheese.EndDrag"));
  // 200 units right of the screen's middle, 640 + 200 by 360.
  EXPECT_EQ(item->transform()->position(), (Vector3{840, 360, 0}));
}

TEST_F(UiDragTest, ADraggedItemWithItsHitFlagOnHidesTheTarget) {
  // The item keeps its hit flag while dragged, so it covers the slot at the release and the slot
  // hears no drop.
  item->lift = false;
  DragTo(At(200, 0));
  EXPECT_THAT(events, ::testing::Not(::testing::Contains("Pizza.Drop")));
  EXPECT_EQ(events.back(), "Cheese.EndDrag");
}

TEST_F(UiDragTest, ADropOffTheTargetReachesNoOne) {
  // The slot reaches 100 units above the middle; 300 is clear of it. The drag still ends.
  DragTo(At(0, 300));
  EXPECT_THAT(events, ::testing::Not(::testing::Contains("Pizza.Drop")));
  EXPECT_EQ(events.back(), "Cheese.EndDrag");
}

TEST_F(UiDragTest, ADragTakenAboveAButtonEndsThePressAndTheClick) {
  // A button on a draggable list: dragging the list releases the button without a click.
  GameObject* list = Element("List", {0, -200}, {600, 200});
  // The button has no use for a drag, so it goes up to the list, which takes it.
  Log(list)->takeDrag = true;
  Button* row = MakeButton("Row", {0, 0}, {200, 100}, list->transform());
  events.clear();
  es().ProcessPointer(0, PointerPhase::Down, At(0, -200));
  EXPECT_TRUE(row->isPressed());
  es().ProcessPointer(0, PointerPhase::Move, At(0, -150));
  // Once the list takes the drag, the press is withdrawn from the button, although the pointer is
  // still down.
  EXPECT_FALSE(row->isPressed());
  es().ProcessPointer(0, PointerPhase::Up, At(0, -150));
  // Released over the row, the drop bubbles to the list; the row hears no click.
  EXPECT_THAT(events, ElementsAre("List.BeginDrag", "List.Drag", "List.Drop", "List.EndDrag"));
}

TEST_F(UiDragTest, AnItemDestroyedMidDragIsSkipped) {
  es().ProcessPointer(0, PointerPhase::Down, At(-300, 0));
  es().ProcessPointer(0, PointerPhase::Move, At(0, 0));
  Destroy(item->gameObject());
  // Lets the destruction take effect while the pointer is still down and the drag is under way.
  StepFrames(1);
  events.clear();
  es().ProcessPointer(0, PointerPhase::Move, At(100, 0));
  es().ProcessPointer(0, PointerPhase::Up, At(200, 0));
  // The destroyed item hears neither Drag nor EndDrag, but the release still drops on the slot and
  // the pointer's state is cleared.
  EXPECT_THAT(events, ElementsAre("Pizza.Drop"));
  EXPECT_EQ(es().pointer(0), nullptr);
}

TEST_F(UiDragTest, CancelEndsTheDragWithoutADrop) {
  es().ProcessPointer(0, PointerPhase::Down, At(-300, 0));
  es().ProcessPointer(0, PointerPhase::Move, At(200, 0));
  // A hard check, because the next line reads through this pointer.
  ASSERT_NE(es().pointer(0), nullptr);
  EXPECT_EQ(es().pointer(0)->pointerDrag, item->gameObject());
  // Cancelled right over the slot, so a missing drop is due to the cancel and not to the place.
  es().ProcessPointer(0, PointerPhase::Cancel, At(200, 0));
  EXPECT_EQ(events.back(), "Cheese.EndDrag");
  EXPECT_THAT(events, ::testing::Not(::testing::Contains("Pizza.Drop")));
}

TEST_F(UiDragTest, ADragFedThroughInputKeepsItsOrderAcrossFrames) {
  engine->Get<Input>().Drag({At(-300, 0), At(-250, 0), At(200, 0)});
  StepFrames(4);
  // The release is at the path's last point, so unlike DragTo it brings no extra Drag before the
  // drop.
  EXPECT_THAT(events, ElementsAre("Cheese.Down", "Cheese.BeginDrag", "Cheese.Drag", "Cheese.Drag", "Pizza.Drop",
                                  "Cheese.EndDrag"));
}

}  // namespace
}  // namespace ws
