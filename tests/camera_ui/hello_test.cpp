// Hello, camera: the station's view. The camera system moves the parent of the live virtual
// camera; when the scene starts it zooms in for two seconds with input shut out, then unlocks
// and shows the station interface. A finger's drag then moves the view, and while anything sets
// the shared lock (CameraCanMove false: a shop's close-up, a summary, a dialogue) it stays put.
#include "camera_ui/camera_system.h"
#include "platform/input/input.h"
#include "platform/media/camera.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/screen.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

using HelloCamera = testing::EngineTest;

TEST_F(HelloCamera, AfterTheIntroADragMovesTheViewUnlessTheCameraIsLocked) {
  engine->Get<Screen>().SetSize(1280, 720);
  CameraSystem* system = nullptr;
  GameObject* interface = nullptr;
  LoadScene("Main 1", [&](Engine& e, Scene&) {
    GameObject* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    GameObject* parent = e.CreateObject("CameraParent");
    auto* rig = e.CreateObject("Rig", parent->transform())->AddComponent<VirtualCamera>();
    rig->follow = parent->transform();
    auto* box = e.CreateObject("CameraBox")->AddComponent<BoxCollider2D>();
    box->SetSize({200, 100});
    box->SetIsTrigger(true);
    interface = e.CreateObject("MainCanvas");
    interface->SetActive(false);
    system = e.CreateObject("CameraSystem")->AddComponent<CameraSystem>();
    system->MainCamera = rig;
    system->CameraParent = parent->transform();
    system->box = box;
    system->MainCanvas = interface;
  });
  Transform* view = system->CameraParent.get();
  Input& input = engine->Get<Input>();
  auto dragLeft = [&] {
    input.Drag({{640, 360}, {400, 360}, {200, 360}});
    StepFrames(6);
  };

  StepSeconds(CameraSystem::kIntroSeconds + 0.05f);
  EXPECT_TRUE(system->CameraCanMove);
  EXPECT_TRUE(interface->activeSelf());

  dragLeft();
  const float movedTo = view->position().x;
  EXPECT_GT(movedTo, 0) << "a drag to the left moves the view right";

  system->CameraCanMove = false;
  dragLeft();
  EXPECT_EQ(view->position().x, movedTo);
}

}  // namespace
}  // namespace ws
