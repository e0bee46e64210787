// Cameras: screen ↔ world, render targets, and the live virtual camera driving the main camera.
#include <cmath>
#include <memory>
#include <vector>

#include "platform/media/camera.h"
#include "platform/ui/screen.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Checks camera arithmetic on a 1280 by 720 screen, and then how virtual camera rigs steer the
// main camera through the shared CameraBrain. A test places a camera and one or more rigs, changes
// priority, lens, position or enabled state, and steps a frame. The brain picks the live rig and
// copies its view to the main camera during that frame, so camera values are read only after a
// step.
class CameraTest : public testing::EngineTest {
 protected:
  CameraTest() { engine->Get<Screen>().SetSize(1280, 720); }
  Camera* MakeMain(Vector3 at, float size) {
    GameObject* g = engine->CreateObject("Main Camera");
    g->tag = "MainCamera";
    g->transform()->SetPosition(at);
    auto* c = g->AddComponent<Camera>();
    c->orthographicSize = size;
    return c;
  }
  VirtualCamera* Rig(const char* name, Vector3 at, int priority, float size) {
    GameObject* g = engine->CreateObject(name);
    g->transform()->SetPosition(at);
    auto* v = g->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->orthographicSize = size;
    return v;
  }
  CameraBrain& brain() { return engine->Get<CameraBrain>(); }
};

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
  Camera* cam = MakeMain({10, 5, -10}, 9);  // 18 units high, 32 wide
  ASSERT_EQ(Camera::main(), cam);
  EXPECT_EQ(cam->pixelWidth(), 1280);
  EXPECT_EQ(cam->pixelHeight(), 720);
  Rect view = cam->worldRect();
  // The size is half the height, so the view is 18 high and 18 * 1280 / 720 = 32 wide. Its left
  // edge is at 10 - 16 = -6.
  EXPECT_FLOAT_EQ(view.x, -6);
  EXPECT_FLOAT_EQ(view.width, 32);

  // Screen y grows upwards, so (0, 720) is the top left corner: y = 5 + 9 = 14. A screen z of 0
  // means no distance from the camera, hence z = -10.
  Vector3 w = cam->ScreenToWorldPoint({0, 720, 0});
  EXPECT_FLOAT_EQ(w.x, -6);
  EXPECT_FLOAT_EQ(w.y, 14);
  EXPECT_FLOAT_EQ(w.z, -10);
  // At 720 / 18 = 40 pixels a unit, a point 8 units right of the centre lands at 640 + 320 = 960.
  // The z is its distance from the camera, 0 - (-10) = 10.
  Vector3 s = cam->WorldToScreenPoint({18, 5, 0});
  EXPECT_FLOAT_EQ(s.x, 960);
  EXPECT_FLOAT_EQ(s.y, 360);
  EXPECT_FLOAT_EQ(s.z, 10);
  Ray r = cam->ScreenPointToRay({640, 360, 0});
  EXPECT_EQ(r.origin, (Vector3{10, 5, -10}));
  EXPECT_EQ(r.direction, (Vector3{0, 0, 1}));
}

TEST_F(CameraTest, ACameraWithARenderTargetMeasuresInTheTargetsPixelsAndIsNotMain) {
  Camera* main = MakeMain({0, 0, -10}, 5);
  GameObject* g = engine->CreateObject("MiniMap Camera");
  auto* mini = g->AddComponent<Camera>();
  mini->orthographicSize = 20;
  mini->targetTexture = std::make_shared<RenderTarget>(RenderTarget{"MiniMap", 256, 128});
  EXPECT_EQ(mini->pixelWidth(), 256);
  EXPECT_FLOAT_EQ(mini->aspect(), 2.0f);
  // The right edge of the target is half a width from the centre: 20 * 2 = 40 units.
  EXPECT_FLOAT_EQ(mini->ScreenToWorldPoint({256, 64, 0}).x, 40.0f);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);  // the minimap camera never stands in for the main one
  // Only enabled cameras are listed, which leaves the minimap's.
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, TheHighestPriorityRigIsLiveAndTheMainCameraFollowsIt) {
  Camera* cam = MakeMain({0, 0, -10}, 5);
  VirtualCamera* station = Rig("Station", {3, 4, -10}, 10, 20);
  VirtualCamera* shop = Rig("Shop", {-8, 2, -10}, 9, 6);
  std::vector<std::pair<VirtualCamera*, VirtualCamera*>> changes;
  Event<VirtualCamera*, VirtualCamera*>::Subscription listening(
      brain().liveChanged, [&](VirtualCamera* from, VirtualCamera* to) { changes.push_back({from, to}); });

  StepFrames(1);
  EXPECT_TRUE(station->isLive());
  EXPECT_EQ(cam->transform()->position(), (Vector3{3, 4, -10}));
  EXPECT_EQ(cam->orthographicSize, 20);

  // 11 against 10: a change of priority alone is enough to switch rigs at the next frame.
  shop->priority = station->priority + 1;  // the shop's close-up
  StepFrames(1);
  EXPECT_EQ(brain().liveCamera(), shop);
  EXPECT_EQ(cam->transform()->position(), (Vector3{-8, 2, -10}));
  EXPECT_EQ(cam->orthographicSize, 6);

  shop->priority = station->priority - 1;
  StepFrames(1);
  EXPECT_EQ(brain().liveCamera(), station);

  // The lens is read every frame: a zoom tween on the rig zooms the view.
  station->orthographicSize = 14;
  station->transform()->SetPosition({5, 5, 0});
  StepFrames(1);
  EXPECT_EQ(cam->orthographicSize, 14);
  EXPECT_EQ(cam->transform()->position(), (Vector3{5, 5, -10}));  // the camera keeps its depth

  // A disabled rig is never live, whatever its priority; on a tie the last enabled wins.
  station->SetEnabled(false);
  StepFrames(1);
  EXPECT_EQ(brain().liveCamera(), shop);
  // Both now have priority 9, so the order of enabling decides, and "Station" was enabled last.
  station->priority = shop->priority;
  station->SetEnabled(true);
  StepFrames(1);
  EXPECT_EQ(brain().liveCamera(), station);

  // The first pair comes from null, as no rig was live before the first frame. The zoom and the
  // move of the live rig add no entry.
  EXPECT_EQ(changes, (std::vector<std::pair<VirtualCamera*, VirtualCamera*>>{
                         {nullptr, station}, {station, shop}, {shop, station}, {station, shop}, {shop, station}}));
}

TEST_F(CameraTest, NoiseShakesTheViewWithinItsAmplitudeAndStopsAtZero) {
  Camera* cam = MakeMain({0, 0, -10}, 5);
  VirtualCamera* rig = Rig("Station", {1, 1, -10}, 10, 5);
  rig->noiseAmplitude = 0.5f;
  float farthest = 0;
  for (int i = 0; i < 120; ++i) {
    StepFrames(1);
    Vector3 p = cam->transform()->position();
    // The amplitude bounds each axis by itself, so the larger of the two offsets is measured, not
    // the distance.
    float off = std::max(std::fabs(p.x - 1), std::fabs(p.y - 1));
    EXPECT_LE(off, 0.5f + 1e-5f);
    farthest = std::max(farthest, off);
  }
  EXPECT_GT(farthest, 0.2f);  // it does shake
  rig->noiseAmplitude = 0;
  StepFrames(1);
  EXPECT_EQ(cam->transform()->position(), (Vector3{1, 1, -10}));
}

TEST_F(CameraTest, ARigFollowsItsTargetAndABlendEasesBetweenRigs) {
  Camera* cam = MakeMain({0, 0, -10}, 5);
  GameObject* target = engine->CreateObject("CameraParent");
  VirtualCamera* a = Rig("A", {0, 0, -10}, 10, 10);
  a->follow = target->transform();
  a->followOffset = {0, 1};
  // The rig's own position gives way to the target's plus the offset: (4, 0) + (0, 1) = (4, 1).
  target->transform()->SetPosition({4, 0, 0});
  StepFrames(1);
  EXPECT_EQ(cam->transform()->position(), (Vector3{4, 1, -10}));

  // Set only once A is live, so the first frame cuts straight to it and the blend covers just the
  // change to B.
  brain().blendTime = 1;
  Rig("B", {14, 1, -10}, 20, 20);
  // Half of the one-second blend: x runs from 4 to 14 and passes 9, the size from 10 to 20 and
  // passes 15. The tolerance allows for frame steps.
  StepSeconds(0.5f);
  EXPECT_NEAR(cam->transform()->position().x, 9, 0.3f);  // half way, eased
  EXPECT_NEAR(cam->orthographicSize, 15, 0.3f);
  // 1.1 s in all is past the end of the blend, so B's values are matched exactly.
  StepSeconds(0.6f);
  EXPECT_EQ(cam->transform()->position(), (Vector3{14, 1, -10}));
  EXPECT_EQ(cam->orthographicSize, 20);
}

}  // namespace
}  // namespace ws
