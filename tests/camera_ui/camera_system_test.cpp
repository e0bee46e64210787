// The station camera: the intro that keeps input out for 2 s, the pinch's speed limit, the
// zoom range and the drag clamp inside the box.
#include <cmath>

#include "camera_ui/camera_shake.h"
#include "camera_ui/camera_system.h"
#include "platform/input/input.h"
#include "platform/media/camera.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/screen.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Builds a bare station scene with one camera rig, feeds touches into Input and steps the engine
// to see what CameraSystem makes of them. Two values carry the results: a drag moves the parent's
// position, a pinch changes the rig's orthographicSize. Both wait for CameraCanMove, which the
// intro switches on, so tests of free movement call FinishIntro before they touch anything. The
// shake test stands apart, with its own engine and no CameraSystem.
class CameraSystemTest : public testing::EngineTest {
 protected:
  CameraSystemTest() {
    engine->Get<Screen>().SetSize(1280, 720);
    LoadScene("Main 1", [this](Engine& e, Scene&) {
      GameObject* cam = e.CreateObject("Main Camera");
      cam->tag = "MainCamera";
      cam->transform()->SetPosition({0, 0, -10});
      cam->AddComponent<Camera>();
      parent = e.CreateObject("CameraParent");
      rig = e.CreateObject("Rig", parent->transform())->AddComponent<VirtualCamera>();
      // Starts above the largest allowed size, 24, so the intro has a distance to zoom and a clamp
      // that ran too early would show as a drop to 24.
      rig->orthographicSize = 30;
      rig->follow = parent->transform();
      GameObject* boxObject = e.CreateObject("CameraBox");
      box = boxObject->AddComponent<BoxCollider2D>();
      // Around the origin this puts the edges at x = ±100 and y = ±50, the figures the drag test
      // works from.
      box->SetSize({200, 100});
      box->SetIsTrigger(true);
      canvas = e.CreateObject("MainCanvas");
      // Hidden at the start, so finding it active later proves that the intro showed it.
      canvas->SetActive(false);
      system = e.CreateObject("CameraSystem")->AddComponent<CameraSystem>();
      system->MainCamera = rig;
      system->CameraParent = parent->transform();
      system->box = box;
      system->MainCanvas = canvas;
    });
  }
  Input& input() { return engine->Get<Input>(); }
  /// Runs the 2 s intro and a frame more.
  void FinishIntro() { StepSeconds(CameraSystem::kIntroSeconds + 0.05f); }

  GameObject* parent = nullptr;
  GameObject* canvas = nullptr;
  VirtualCamera* rig = nullptr;
  BoxCollider2D* box = nullptr;
  CameraSystem* system = nullptr;
};

TEST_F(CameraSystemTest, IntroZoomsToTwentyIgnoringInputThenUnlocksAndShowsTheInterface) {
  StepFrames(2);
  input().Drag({{640, 360}, {400, 360}, {200, 360}, {100, 360}});
  StepFrames(6);
  EXPECT_FALSE(system->CameraCanMove);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_EQ(parent->transform()->position().x, 0);
  // Outside [11, 24] during the intro: the clamp waits for the lock too.
  EXPECT_GT(rig->orthographicSize, CameraSystem::kMaxSize);

  // At 60 frames a second the eight frames above took about 0.13 s, so this reaches about 1.93 s,
  // just short of the 2 s at which the lock opens.
  StepSeconds(1.8f);
  EXPECT_FALSE(system->CameraCanMove);
  FinishIntro();
  EXPECT_TRUE(system->CameraCanMove);
  EXPECT_TRUE(canvas->activeSelf());
  EXPECT_FLOAT_EQ(rig->orthographicSize, CameraSystem::kIntroSize);

  input().Drag({{640, 360}, {400, 360}, {200, 360}, {100, 360}});
  StepFrames(6);
  EXPECT_GT(parent->transform()->position().x, 0) << "a drag to the left moves the view right";
}

TEST_F(CameraSystemTest, PinchChangesTheSizeByAtMost42TimesTheFrameTime) {
  FinishIntro();
  struct Case {
    float from, to, dt;
    float sign;  // spreading zooms in (smaller size)
  };
  // The limit scales with the frame time: 42 / 60 = 0.7 a frame, and 42 / 30 = 1.4 at half the
  // frame rate. The fingers travel 600 pixels, far enough to run into it in each case.
  for (Case c : {Case{100, 700, 1.0f / 60, -1}, Case{700, 100, 1.0f / 60, +1}, Case{100, 700, 1.0f / 30, -1}}) {
    // Far enough from both ends of the range that the clamp cannot cut a step short: three full
    // steps of 1.4 reach only 13.8, and three of 0.7 outwards only 20.1.
    rig->orthographicSize = 18;
    input().Pinch({640, 360}, c.from, c.to, 1);
    float before = rig->orthographicSize;
    float largest = 0;
    for (int i = 0; i < 3; ++i) {
      engine->Step(c.dt);
      float change = rig->orthographicSize - before;
      // Compared by magnitude but stored with its sign, so the check below covers both the limit
      // and the direction, whichever of the three frames carries the change.
      if (std::abs(change) > std::abs(largest)) largest = change;
      before = rig->orthographicSize;
    }
    EXPECT_NEAR(largest, c.sign * 42 * c.dt, 1e-4f) << c.from << "->" << c.to << " at " << c.dt;
    StepFrames(3);
  }
}

TEST_F(CameraSystemTest, SizeOutsideTheRangeIsPulledBackOnTheNextUnlockedFrame) {
  FinishIntro();
  rig->orthographicSize = 40;
  StepFrames(1);
  EXPECT_EQ(rig->orthographicSize, CameraSystem::kMaxSize);
  rig->orthographicSize = 3;
  StepFrames(1);
  EXPECT_EQ(rig->orthographicSize, CameraSystem::kMinSize);
  // The lock must be set before the size, or the next frame would pull 3 back up to 11 as it did
  // above.
  system->CameraCanMove = false;
  rig->orthographicSize = 3;
  StepFrames(1);
  EXPECT_EQ(rig->orthographicSize, 3) << "locked: no clamp";
}

TEST_F(CameraSystemTest, DragKeepsTheViewFiveUnitsInsideTheBox) {
  FinishIntro();
  const float h = CameraSystem::kIntroSize;
  // orthographicSize is half the view's height, so half the width is 20 * 1280 / 720, about 35.6.
  // That leaves x between about -59.4 and 59.4.
  const float halfWidth = h * 1280.0f / 720.0f;
  for (float dir : {-1.0f, 1.0f}) {
    // Many long drags the same way push the view against its limit. Only y is required to arrive
    // there; x is just checked not to pass either side.
    for (int i = 0; i < 30; ++i) {
      input().Drag({{640, 360}, {640 + dir * 300, 360 + dir * 200}, {640 + dir * 600, 360 + dir * 350}});
      StepFrames(5);
    }
    Vector3 p = parent->transform()->position();
    EXPECT_GE(p.x, -100 + halfWidth + 5 - 1e-3f);
    EXPECT_LE(p.x, 100 - halfWidth - 5 + 1e-3f);
    // The box is 100 high and the view 40: the y range is [-45 + 20, ...]; reaching its end.
    EXPECT_NEAR(std::abs(p.y), 50 - h - 5, 0.5f) << dir;
  }
}

TEST_F(CameraSystemTest, AfterAPinchOneFingerLeftDownDoesNotDragUntilPressedAgain) {
  FinishIntro();
  Input& in = input();
  in.FeedTouchBegin(0, {600, 360});
  in.FeedTouchBegin(1, {700, 360});
  StepFrames(1);
  in.FeedTouchMove(0, {560, 360});
  in.FeedTouchMove(1, {740, 360});
  StepFrames(1);
  EXPECT_FALSE(system->dragEnabled());
  in.FeedTouchEnd(1, {740, 360});
  StepFrames(1);
  // Taken after the second finger lifts, so any movement during the pinch itself is not counted
  // against the remaining finger.
  const float x = parent->transform()->position().x;
  in.FeedTouchMove(0, {300, 360});
  StepFrames(3);
  EXPECT_EQ(parent->transform()->position().x, x);
  // Lifting the last finger ends the blocked gesture; the fresh press that follows must be able to
  // drag again.
  in.FeedTouchEnd(0, {300, 360});
  StepFrames(1);
  in.Drag({{640, 360}, {500, 360}, {300, 360}});
  StepFrames(4);
  EXPECT_GT(parent->transform()->position().x, x);
}

TEST(CameraShakeTest, ShakeEndsAfterItsTimeButATimeOfZeroLeavesItOn) {
  testing::TempDir dir;
  Engine e;
  e.RegisterScene("S", [](Engine&, Scene&) {});
  e.LoadScene("S");
  GameObject* g = e.CreateObject("Shake");
  auto* rig = g->AddComponent<VirtualCamera>();
  auto* shake = g->AddComponent<CameraShake>();
  shake->virtualCamera = rig;
  EXPECT_EQ(CameraShake::Instance, shake);
  shake->ShakeCamera(2, 0.5f);
  e.StepSeconds(0.4f);
  // Still the full amplitude at 0.4 s of 0.5 s: the shake holds its strength and does not fade.
  // The next 0.2 s pass the end, and it drops to 0.
  EXPECT_EQ(rig->noiseAmplitude, 2);
  e.StepSeconds(0.2f);
  EXPECT_EQ(rig->noiseAmplitude, 0);
  // With no time given nothing counts down, so the amplitude is still 3 a second later.
  shake->ShakeCamera(3, 0);
  e.StepSeconds(1);
  EXPECT_EQ(rig->noiseAmplitude, 3);
}

}  // namespace
}  // namespace ws
