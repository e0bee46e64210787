// Input: touches and the primary pointer frame by frame, keys, the input map and on-screen controls.
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Queues gestures, keys or raw events on the engine's Input, steps one frame at a time, and checks
// what game code then reads through the static Input calls. The queue is played out over frames,
// so a gesture fed in one call needs several Frame() calls before its end shows. The later tests
// put a stick and a button on screen, which turn the same touches into axes and named buttons of
// player 0.
class InputTest : public testing::EngineTest {
 protected:
  Input& input() { return engine->Get<Input>(); }
  void Frame() { StepFrames(1); }
};

TEST_F(InputTest, HelloWorldATapIsBeganThenEndedAndDrivesThePrimaryPointer) {
  input().Tap({100, 50});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 50}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{100, 50, 0}));

  // A lifted touch is still listed for one frame as Ended, so touchCount drops to 0 a frame after
  // the button already reads as up.
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{100, 50, 0}));  // the pointer rests where it was
}

TEST_F(InputTest, ADragReportsEachMoveWithItsDeltaAndStillFramesAsStationary) {
  // Four points and the lift fill five frames. The repeated {30, 10} gives Stationary with a zero
  // delta, the other moves give 30 - 10 = 20 and 40 - 10 = 30, and the lift has a frame of its own
  // without movement.
  input().Drag({{10, 10}, {30, 10}, {30, 10}, {30, 40}});
  std::vector<TouchPhase> phases;
  std::vector<Vector2> deltas;
  for (int i = 0; i < 5; ++i) {
    Frame();
    phases.push_back(Input::GetTouch(0).phase);
    deltas.push_back(Input::GetTouch(0).deltaPosition);
  }
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                             TouchPhase::Moved, TouchPhase::Ended}));
  EXPECT_EQ(deltas, (std::vector<Vector2>{{0, 0}, {20, 0}, {0, 0}, {0, 30}, {0, 0}}));
}

TEST_F(InputTest, EventsFedAllAtOnceNeverSwallowATransitionAndMovesInAFrameAddUp) {
  // What a front end may deliver between two frames: a quick tap, then a finger that lands,
  // moves three times and lifts.
  Input& in = input();
  // Finger 3 cannot begin and end in the same frame, so its end waits for the second one. Finger
  // 4's events stand behind that end in the queue and wait with it, which is why the first frame
  // shows a single touch.
  in.FeedTouchBegin(3, {5, 5});
  in.FeedTouchEnd(3, {5, 5});
  in.FeedTouchBegin(4, {50, 50});
  in.FeedTouchMove(4, {51, 50});
  in.FeedTouchMove(4, {53, 52});
  in.FeedTouchMove(4, {56, 52});
  in.FeedTouchEnd(4, {56, 52});

  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  // Finger 4 spent the previous frame on Began, so its three moves arrive together here: from (50,
  // 50) to (56, 52) is a delta of (6, 2).
  Frame();
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{6, 2}));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.pendingEvents(), 0u);
}

TEST_F(InputTest, APinchMovesTwoFingersApartWhileTheFirstKeepsThePointer) {
  // The fingers start 100 apart around x = 400, at 350 and 450. Two steps widen the gap to 200 and
  // then 300, so each finger travels 50 a step.
  input().Pinch({400, 300}, 100, 300, 2);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{350, 300, 0}));
  std::vector<float> distances;
  for (int i = 0; i < 2; ++i) {
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    distances.push_back(Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position));
  }
  EXPECT_EQ(distances, (std::vector<float>{200, 300}));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{-50, 0}));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TheMouseIsThePrimaryPointerAndTheBackKeyIsReleasedOnce) {
  input().SetMousePresent(true);
  input().Click({20, 30});
  input().PressKey(KeyCode::Escape);
  Frame();
  EXPECT_TRUE(Input::mousePresent());
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), (Vector3{20, 30, 0}));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The key was queued behind the click, so it goes down in the third frame, once the mouse button
  // has gone down and up, and is released in the fourth.
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

struct KeysCase {
  std::vector<KeyCode> held;
  float horizontal, vertical;
};

TEST_F(InputTest, TheKeyboardFeedsTheFirstPlayersAxes) {
  // Opposite keys cancel out to 0, while two keys for the same direction, such as D and the right
  // arrow, still give 1 and not 2.
  const std::vector<KeysCase> cases = {
      {{}, 0, 0},
      {{KeyCode::RightArrow}, 1, 0},
      {{KeyCode::A, KeyCode::W}, -1, 1},
      {{KeyCode::LeftArrow, KeyCode::RightArrow}, 0, 0},
      {{KeyCode::D, KeyCode::RightArrow, KeyCode::S}, 1, -1},
  };
  for (const auto& c : cases) {
    // Presses of different keys share a frame, so one step is enough for the whole set.
    for (KeyCode k : c.held) input().FeedKey(k, true);
    Frame();
    EXPECT_EQ(input().GetPlayer(0).GetAxis("Horizontal"), c.horizontal);
    EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
    // Without the release and the extra frame, the keys of one case would still be held in the
    // next.
    input().FeedReleaseAll();
    Frame();
  }
}

TEST_F(InputTest, AnOnScreenStickDrivesTheAxesWhileItsTouchLasts) {
  GameObject* g = engine->CreateObject("Stick");
  auto* stick = g->AddComponent<TouchStick>();
  // The centre of this rectangle is (100, 100), which is also where the drag begins. The first
  // move is (30, 40) away from it, and divided by the radius of 100 that gives 0.3 and 0.4.
  stick->screenRect = {0, 0, 200, 200};
  stick->radius = 100;
  EXPECT_FALSE(Input::isReady());
  input().Drag({{100, 100}, {130, 140}, {400, 100}});
  Frame();
  EXPECT_TRUE(Input::isReady());
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.4f);
  Frame();  // dragged far outside: full deflection, clamped to the unit circle
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
  // The lift gets its own frame, and the axes fall back to zero in it.
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

  // A touch that begins outside the stick does not move it.
  input().Drag({{500, 500}, {520, 500}});
  StepFrames(2);
  EXPECT_EQ(stick->value(), Vector2{});
}

TEST_F(InputTest, ATouchButtonPressesOnlyWhileInteractable) {
  GameObject* g = engine->CreateObject("Scrape");
  auto* button = g->AddComponent<TouchButton>();
  button->screenRect = {0, 0, 100, 100};
  button->buttonName = "Scrape";
  int presses = 0, releases = 0;
  // The subscriptions are declared after the counters their lambdas capture, so they are destroyed
  // before them.
  Event<>::Subscription pressing(button->onPressed, [&] { ++presses; });
  Event<>::Subscription releasing(button->onReleased, [&] { ++releases; });
  InputPlayer& player = input().GetPlayer(0);

  input().Tap({50, 50});
  Frame();
  EXPECT_TRUE(button->pressed());
  // buttonName is what ties the on-screen button to the player's button of the same name.
  EXPECT_TRUE(player.GetButtonDown("Scrape"));
  Frame();
  EXPECT_FALSE(button->pressed());
  EXPECT_TRUE(player.GetButtonUp("Scrape"));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 1);

  input().Tap({150, 50});  // outside
  StepFrames(2);
  EXPECT_EQ(presses, 1);

  button->SetInteractable(false);
  input().Tap({50, 50});
  StepFrames(2);
  EXPECT_EQ(presses, 1);

  // Switched off while held: it lets go at once.
  button->SetInteractable(true);
  // A begin without an end keeps the finger down, which Tap could not do.
  input().FeedTouchBegin(0, {50, 50});
  Frame();
  EXPECT_TRUE(player.GetButton("Scrape"));
  button->SetInteractable(false);
  // No frame is stepped in between: SetInteractable itself releases the button and raises
  // onReleased, the second release after the one from the first tap.
  EXPECT_FALSE(player.GetButton("Scrape"));
  EXPECT_EQ(releases, 2);
}

}  // namespace
}  // namespace ws
