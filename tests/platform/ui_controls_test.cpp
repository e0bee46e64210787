// The on-screen controls a player steers with: press-and-hold buttons and the stick, fed through
// the real input (touches, the mouse, keys) as the front end feeds it.
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/on_screen_stick.h"
#include "ui_test_support.h"

namespace ws {
namespace {

// Feeds touches, mouse and keys into the input and steps frames so that the controls receive them,
// then reads their held state, events and axes. At turns an offset from the middle of the screen
// into a pointer position, so presses can be aimed with the numbers used to place the elements.
// The button tests check that several sources make one hold, with one press and one release. The
// stick tests check that pointer and keys drive the same two axes and that the knob follows.
class HoldButtonTest : public testing::UiTest {
 protected:
  HoldButtonTest() {
    Image* image = ImageElement("Right", {0, 0}, {200, 200});
    // Starts from a known colour, so a held tint and its removal can be told by comparing with
    // white.
    image->color = Color::white();
    button = image->gameObject()->AddComponent<HoldButton>();
    button->keys = {KeyCode::RightArrow, KeyCode::D};
    button->onPress.Subscribe([this] { events.push_back("press"); });
    button->onRelease.Subscribe([this] { events.push_back("release"); });
    StepFrames(1);
  }
  Input& input() { return engine->Get<Input>(); }
  HoldButton* button = nullptr;
};

TEST_F(HoldButtonTest, AFingerHoldsItUntilLiftedEvenAfterSlidingOffIt) {
  input().FeedTouchBegin(0, At(0, 0));
  StepFrames(3);
  EXPECT_TRUE(button->isHeld());
  EXPECT_NE(button->targetGraphic->color, Color::white());  // the held look
  // The button reaches 100 units to each side, so 400 is well off it. The hold belongs to the
  // finger and not to its place.
  input().FeedTouchMove(0, At(400, 0));
  StepFrames(2);
  EXPECT_TRUE(button->isHeld());  // slid off, still down
  input().FeedTouchEnd(0, At(400, 0));
  StepFrames(2);
  EXPECT_FALSE(button->isHeld());
  EXPECT_EQ(button->targetGraphic->color, Color::white());
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
}

TEST_F(HoldButtonTest, EveryWayAHoldCanEndCallsTheReleaseAction) {
  struct Case {
    const char* name;
    std::function<void()> end;
  };
  GameObject* object = button->gameObject();
  // The first two end the touch itself. The others change the button or its group while the finger
  // stays down.
  const Case cases[] = {
      {"cancelled", [&] { input().FeedTouchCancel(0); }},
      {"focus lost", [&] { input().FeedReleaseAll(); }},
      {"hidden", [&] { object->SetActive(false); }},
      {"disabled", [&] { button->SetEnabled(false); }},
      {"not interactable", [&] { button->interactable = false; }},
      {"group not interactable", [&] { object->AddComponent<CanvasGroup>()->interactable = false; }},
  };
  for (const Case& c : cases) {
    events.clear();
    input().FeedTouchBegin(0, At(0, 0));
    StepFrames(2);
    c.end();
    StepFrames(2);
    // Exactly one of each: a hold that ends early must not release twice or press again under the
    // resting finger.
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release"})) << c.name;
    // Lifts the finger that some cases leave down, before the button is made usable again;
    // otherwise it would still be down in the next case.
    input().FeedReleaseAll();
    object->SetActive(true);
    button->SetEnabled(true);
    button->interactable = true;
    // Only the last case adds a group. It has to go, and the frames below let the removal take
    // effect.
    if (auto* group = object->GetComponent<CanvasGroup>()) engine->Destroy(group);
    StepFrames(2);
  }
}

TEST_F(HoldButtonTest, TwoFingersAndAKeyMakeOneHoldThatEndsWithTheLastOfThem) {
  input().FeedTouchBegin(0, At(-50, 0));
  // Both fingers land on the button, and the second must not cause a second press.
  input().FeedTouchBegin(1, At(50, 0));
  StepFrames(2);
  input().FeedKey(KeyCode::RightArrow, true);
  StepFrames(2);
  input().FeedTouchEnd(0, At(-50, 0));
  input().FeedTouchEnd(1, At(50, 0));
  StepFrames(2);
  EXPECT_TRUE(button->isHeld());  // the key still holds it
  input().FeedKey(KeyCode::RightArrow, false);
  StepFrames(2);
  EXPECT_FALSE(button->isHeld());
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
}

TEST_F(HoldButtonTest, AKeyAlreadyDownWhenItShowsDoesNotHoldItUntilPressedAgain) {
  GameObject* object = button->gameObject();
  object->SetActive(false);
  StepFrames(1);
  // Goes down while the button is hidden, so this press is not one the button may answer.
  input().FeedKey(KeyCode::D, true);
  StepFrames(2);
  object->SetActive(true);
  StepFrames(2);
  EXPECT_FALSE(button->isHeld());
  EXPECT_TRUE(events.empty());
  // A fresh press starts the hold. From then on D counts too, so letting go of the arrow alone
  // does not end it.
  input().FeedKey(KeyCode::RightArrow, true);
  StepFrames(2);
  EXPECT_TRUE(button->isHeld());
  input().FeedKey(KeyCode::RightArrow, false);
  StepFrames(2);
  EXPECT_TRUE(button->isHeld()) << "D, down since before, holds it on";
  input().FeedKey(KeyCode::D, false);
  StepFrames(2);
  EXPECT_FALSE(button->isHeld());
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
}

TEST_F(HoldButtonTest, TheMouseHoldsItAndAPressElsewhereDoesNot) {
  // 300 units from the centre is outside the button, so this press must not hold it.
  input().FeedMousePosition(At(300, 0));
  input().FeedMouseButton(0, true);
  StepFrames(2);
  EXPECT_FALSE(button->isHeld());
  input().FeedMouseButton(0, false);
  input().FeedFrameBreak();
  input().FeedMousePosition(At(10, 10));
  input().FeedMouseButton(0, true);
  StepFrames(3);
  EXPECT_TRUE(button->isHeld());
  // The release happens off the button and must end the hold all the same.
  input().FeedMousePosition(At(500, 300));
  input().FeedMouseButton(0, false);
  StepFrames(2);
  EXPECT_FALSE(button->isHeld());
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
}

class StickTest : public testing::UiTest {
 protected:
  StickTest() {
    // A base of 200 units (radius 100) at the lower left, with a knob of 80.
    Image* base = ImageElement("Stick", {-400, -150}, {200, 200});
    stick = base->gameObject()->AddComponent<OnScreenStick>();
    Image* knob = ImageElement("Knob", {0, 0}, {80, 80}, base->transform());
    // The knob covers the middle of the base; with its hit flag off, a press there reaches the
    // base, which has the stick.
    knob->raycastTarget = false;
    stick->knob = knob->rectTransform();
    StepFrames(1);
  }
  Input& input() { return engine->Get<Input>(); }
  Vector2 Axes() const { return {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")}; }
  Vector2 Knob() const { return stick->knob->anchoredPosition(); }
  OnScreenStick* stick = nullptr;
};

TEST_F(StickTest, TheMouseDragsItAndTheAxesFollowWithinTheUnitCircle) {
  const Vector2 centre = At(-400, -150);
  input().FeedMousePosition(centre + Vector2{30, 40});  // grabbed off the knob, on the base
  input().FeedMouseButton(0, true);
  StepFrames(1);
  EXPECT_TRUE(stick->isHeld());
  // The offset is divided by the base's radius: 30 / 100 and 40 / 100.
  EXPECT_NEAR(Axes().x, 0.3f, 1e-5);
  EXPECT_NEAR(Axes().y, 0.4f, 1e-5);
  // The knob may travel the base's radius less its own, 100 - 40 = 60 units.
  EXPECT_NEAR(Knob().x, 0.3f * 60, 1e-3);  // the knob's rim stops at the base's rim

  // A move of 3 units must still reach the axes, so the stick does not wait for a drag to begin.
  input().FeedMousePosition(centre + Vector2{33, 40});  // under the drag threshold
  StepFrames(2);
  EXPECT_NEAR(Axes().x, 0.33f, 1e-5);

  input().FeedMousePosition(centre + Vector2{0, -900});  // far off the base
  StepFrames(2);
  EXPECT_NEAR(Axes().x, 0, 1e-5);
  // 900 units down would be -9; the stick limits the offset to length 1 and keeps its direction.
  EXPECT_NEAR(Axes().y, -1, 1e-5);
  EXPECT_NEAR(Knob().y, -60, 1e-3);

  input().FeedMouseButton(0, false);
  StepFrames(2);
  EXPECT_FALSE(stick->isHeld());
  // Letting go returns the axes to exactly zero and the knob to the centre.
  EXPECT_EQ(Axes(), Vector2{});
  EXPECT_EQ(Knob(), Vector2{});
}

TEST_F(StickTest, AFingerOffTheBaseLeavesItAloneAndAHiddenStickLetsGo) {
  // This finger lands off the base and then slides onto it, which does not take hold of the stick.
  input().FeedTouchBegin(0, At(0, 0));
  input().FeedFrameBreak();
  input().FeedTouchMove(0, At(-400, -150));
  StepFrames(3);
  EXPECT_EQ(Axes(), Vector2{});

  // A second finger lands 50 units above the base's centre, and 50 / 100 gives 0.5. The first one,
  // still down, does not get in the way.
  input().FeedTouchBegin(1, At(-400, -100));
  StepFrames(2);
  EXPECT_NEAR(Axes().y, 0.5f, 1e-5);
  stick->gameObject()->SetActive(false);
  StepFrames(1);
  EXPECT_EQ(Axes(), Vector2{});
  stick->gameObject()->SetActive(true);
  StepFrames(2);
  EXPECT_EQ(Axes(), Vector2{});  // the finger that held it does not grab it again
}

TEST_F(StickTest, TheKeysFeedTheSameAxesAndTheKnobShowsThem) {
  input().FeedKey(KeyCode::LeftArrow, true);
  input().FeedKey(KeyCode::W, true);
  StepFrames(2);
  // Keys give each axis its full value, so the pair is longer than 1, while the knob is still kept
  // within its 60 units.
  EXPECT_EQ(Axes(), (Vector2{-1, 1}));
  EXPECT_NEAR(Knob().magnitude(), 60, 1e-3);
  EXPECT_LT(Knob().x, 0);
  EXPECT_GT(Knob().y, 0);
}

}  // namespace
}  // namespace ws
