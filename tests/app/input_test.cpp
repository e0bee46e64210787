// SDL events become the engine's touches: a scripted tap, a touch-screen pinch, a wheel
// pinch, Ctrl + drag, keys; SDL's synthesized duplicates never reach the engine.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "app/input_mapper.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"
#include "support/engine_fixture.h"

namespace ws::app {
namespace {

// Hand-built SDL events go through an InputMapper into the engine's Input, and the tests read the
// result back through Input's static queries. Nothing shows until a frame is stepped, so each
// check follows Handle and then StepFrames. Button, motion and key events need no more than that,
// while the wheel pinch also needs BeginFrame before each step, because it plays out over several
// frames. Positions go in as window pixels with y down and come out with y up, so window y 620 on
// the 720 high screen reads as 100.
constexpr int kW = 1280, kH = 720;

// The source is told by `which`: 0 passes for a real mouse, SDL_TOUCH_MOUSEID marks an event SDL
// made from a finger and must be ignored.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}
// With `which` left at 0 this is a real mouse's motion; when no button is held it must add no
// touch.
SDL_Event MouseMove(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// SDL gives finger positions as fractions of the window, so x = 0.4 on a width of 1280 lands at
// 512. SDL_MOUSE_TOUCHID as the device marks a touch made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event Wheel(float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = y;
  // The whole-number field drops the fraction, as 0.5 becomes 0; the precise one keeps it.
  e.wheel.y = static_cast<Sint32>(y);
  return e;
}
SDL_Event Key(bool down, SDL_Scancode sc) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  return e;
}

// The id is the engine's, not SDL's: fingers 7 and 9 are expected as 0 and 1. The position is in
// engine pixels, y up.
struct Expected {
  int id;
  TouchPhase phase;
  Vector2 position;
};
// The events handed over before one step, and the complete list of touches after it, in index
// order; an empty list demands that no touch is left.
struct Frame {
  std::vector<SDL_Event> events;
  std::vector<Expected> touches;
};

class InputMappingTest : public ws::testing::EngineTest {
 protected:
  InputMappingTest() : input(engine->Get<Input>()), mapper(input) { mapper.SetScreen(kW, kH, 1); }
  void Play(const std::vector<Frame>& script) {
    for (size_t f = 0; f < script.size(); ++f) {
      for (const SDL_Event& e : script[f].events) mapper.Handle(e);
      mapper.BeginFrame();
      StepFrames(1);
      const auto& want = script[f].touches;
      // A wrong count leaves Play at once, before GetTouch is asked for an index that may not
      // exist. It ends only Play, so the calling test carries on.
      ASSERT_EQ(Input::touchCount(), static_cast<int>(want.size())) << "frame " << f;
      for (size_t i = 0; i < want.size(); ++i) {
        Touch t = Input::GetTouch(static_cast<int>(i));
        EXPECT_EQ(t.fingerId, want[i].id) << "frame " << f;
        EXPECT_EQ(t.phase, want[i].phase) << "frame " << f << " touch " << i;
        EXPECT_NEAR(t.position.x, want[i].position.x, 0.5f) << "frame " << f << " touch " << i;
        EXPECT_NEAR(t.position.y, want[i].position.y, 0.5f) << "frame " << f << " touch " << i;
      }
    }
  }
  // Declared before the mapper, which is built from it: members are initialised in this order.
  Input& input;
  InputMapper mapper;
};

TEST_F(InputMappingTest, ScriptedTapAndPinchReachTheEngineAsTouches) {
  using P = TouchPhase;
  // Window y runs down; the engine's runs up.
  Play({
      // A mouse tap at (100, 620): touch 0, also the primary pointer. SDL's copy of it as a
      // touch, and a mouse event made from a touch, are dropped.
      {{MouseButton(true, 100, 620), Finger(SDL_FINGERDOWN, 0, 100.f / kW, 620.f / kH, SDL_MOUSE_TOUCHID),
        MouseButton(true, 300, 300, SDL_TOUCH_MOUSEID)},
       {{0, P::Began, {100, 100}}}},
      {{MouseButton(false, 100, 620)}, {{0, P::Ended, {100, 100}}}},
      {{}, {}},
      // Two fingers on the touch screen move apart, then lift.
      {{Finger(SDL_FINGERDOWN, 7, 0.4f, 0.5f), Finger(SDL_FINGERDOWN, 9, 0.6f, 0.5f)},
       {{0, P::Began, {512, 360}}, {1, P::Began, {768, 360}}}},
      {{Finger(SDL_FINGERMOTION, 7, 0.3f, 0.5f), Finger(SDL_FINGERMOTION, 9, 0.7f, 0.5f),
        MouseMove(500, 500) /* SDL's mouse copy would carry which = SDL_TOUCH_MOUSEID */},
       {{0, P::Moved, {384, 360}}, {1, P::Moved, {896, 360}}}},
      {{Finger(SDL_FINGERUP, 7, 0.3f, 0.5f), Finger(SDL_FINGERUP, 9, 0.7f, 0.5f)},
       {{0, P::Ended, {384, 360}}, {1, P::Ended, {896, 360}}}},
      {{}, {}},
  });
  // The steps have used up all that the mapper passed on, and the dropped duplicates left nothing
  // queued.
  EXPECT_EQ(input.pendingEvents(), 0u);
}

TEST_F(InputMappingTest, ATapActsOnceWhateverSdlAddsToIt) {
  // The same size as the mapper's, so that the centre of the canvas and a tap at window (640, 360)
  // meet on the button.
  engine->Get<Screen>().SetSize(kW, kH);
  int clicks = 0;
  LoadScene("Button", [&](Engine& e, Scene&) {
    Canvas* canvas = CreateCanvas(e, "Canvas");
    GameObject* g = CreateUiObject(e, "Button", canvas->transform());
    GetRectTransform(g)->SetSizeDelta({200, 100});  // centred: (540..740, 310..410)
    g->AddComponent<Image>();
    g->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
  });
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      mapper.BeginFrame();
      StepFrames(1);
    }
  };
  // A mouse click, with the touch SDL may make of it.
  mapper.Handle(MouseButton(true, 640, 360));
  mapper.Handle(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  frames(1);
  mapper.Handle(MouseButton(false, 640, 360));
  mapper.Handle(Finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  // The extra frames give a second click, if a duplicate caused one, time to show in the count.
  frames(3);
  EXPECT_EQ(clicks, 1);
  // A finger tap, with the mouse events SDL makes of it.
  mapper.Handle(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
  mapper.Handle(MouseButton(true, 640, 360, SDL_TOUCH_MOUSEID));
  frames(1);
  mapper.Handle(Finger(SDL_FINGERUP, 4, 0.5f, 0.5f));
  mapper.Handle(MouseButton(false, 640, 360, SDL_TOUCH_MOUSEID));
  frames(3);
  // The count runs on from the mouse click: one more for the finger makes 2.
  EXPECT_EQ(clicks, 2);
}

TEST_F(InputMappingTest, MouseIsThePrimaryPointer) {
  mapper.Handle(MouseButton(true, 200, 520));
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(200, 200, 0));
  mapper.Handle(MouseMove(260, 520));
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // From x = 200 to 260 in one step; y stays at 520.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(60, 0));
  mapper.Handle(MouseButton(false, 260, 520));
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputMappingTest, WheelAndCtrlDragBecomeTwoTouchPinches) {
  auto distance = [] { return Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position); };
  // The wheel pinch is centred on the pointer, so this comes first and puts the middle at x = 640.
  mapper.Handle(MouseMove(640, 360));
  mapper.Handle(Wheel(2));
  mapper.BeginFrame();
  StepFrames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // The fingers first land at the starting distance; the spread comes a frame later, as a move.
  EXPECT_NEAR(distance(), InputMapper::kPinchStart, 0.5f);
  EXPECT_EQ(Input::mouseScrollDelta().y, 2.f);
  mapper.BeginFrame();
  StepFrames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  // Each notch multiplies the distance by kWheelStep, hence twice for a wheel of 2.
  EXPECT_NEAR(distance(), InputMapper::kPinchStart * InputMapper::kWheelStep * InputMapper::kWheelStep, 0.5f);
  EXPECT_NEAR((Input::GetTouch(0).position + Input::GetTouch(1).position).x / 2, 640, 0.5f);
  // Runs kWheelIdleFrames + 2 frames: the pinch must time out, and its ended touches remain
  // visible for one frame before they go.
  for (int i = 0; i <= InputMapper::kWheelIdleFrames + 1; ++i) {
    mapper.BeginFrame();
    StepFrames(1);
  }
  EXPECT_EQ(Input::touchCount(), 0);

  // Ctrl + drag: up spreads the two fingers (zooms in), down closes them (zooms out), about
  // the press point; sideways does nothing.
  mapper.Handle(Key(true, SDL_SCANCODE_LCTRL));
  mapper.Handle(MouseButton(true, 400, 400));
  StepFrames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  const float start = distance();
  mapper.Handle(MouseMove(400, 340));  // window y runs down: up the screen
  StepFrames(1);
  EXPECT_GT(distance(), start + 20);
  mapper.Handle(MouseMove(400, 460));
  StepFrames(1);
  EXPECT_LT(distance(), start - 20);
  // Back at the height of the press but 100 pixels to the left: the distance returns to its start,
  // and the middle stays at the press point.
  mapper.Handle(MouseMove(300, 400));
  StepFrames(1);
  EXPECT_NEAR(distance(), start, 0.5f);
  EXPECT_NEAR((Input::GetTouch(0).position + Input::GetTouch(1).position).y / 2, 720 - 400, 0.5f);
  mapper.Handle(MouseButton(false, 300, 400));
  StepFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputMappingTest, KeysFeedTheAxesAndEscapeIsTheBackKey) {
  mapper.Handle(Key(true, SDL_SCANCODE_D));
  mapper.Handle(Key(true, SDL_SCANCODE_UP));
  StepFrames(1);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.f);
  // D and the left arrow drive the same axis from opposite sides, so the value must swing from 1
  // to -1.
  mapper.Handle(Key(false, SDL_SCANCODE_D));
  mapper.Handle(Key(true, SDL_SCANCODE_LEFT));
  StepFrames(2);
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.f);
  mapper.Handle(Key(true, SDL_SCANCODE_ESCAPE));
  StepFrames(1);
  // Press and release get a step each, and the query follows the step that takes in the release.
  mapper.Handle(Key(false, SDL_SCANCODE_ESCAPE));
  StepFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputMappingTest, FocusLossReleasesEverything) {
  mapper.Handle(MouseButton(true, 100, 100));
  mapper.Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  StepFrames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  // No button-up or finger-up follows, so the mapper itself has to let go of both; the engine sees
  // Canceled for one frame, then nothing.
  mapper.ReleaseAll();
  StepFrames(1);
  for (int i = 0; i < Input::touchCount(); ++i) EXPECT_EQ(Input::GetTouch(i).phase, TouchPhase::Canceled);
  StepFrames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  mapper.Handle(MouseButton(true, 100, 100));  // a fresh press works again, as touch 0
  StepFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

}  // namespace
}  // namespace ws::app
