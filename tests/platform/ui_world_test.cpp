// Taps that no screen element takes: world-space canvases and colliders through the main camera.
#include <gmock/gmock.h>

#include "platform/input/input.h"
#include "platform/media/camera.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/button.h"
#include "ui_test_support.h"

namespace ws {
namespace {

using ::testing::ElementsAre;

class UiWorldTest : public testing::UiTest {
 protected:
  UiWorldTest() {
    GameObject* cam = engine->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;  // 72 pixels a world unit on 1280×720
  }
  Vector2 ScreenOf(Vector2 world) { return camera->WorldToScreenPoint(world).xy(); }
  GameObject* Customer(const char* name, Vector2 at) {
    GameObject* g = engine->CreateObject(name);
    g->transform()->SetPosition(at);
    g->AddComponent<BoxCollider2D>();
    Log(g);
    return g;
  }
  Camera* camera = nullptr;
};

TEST_F(UiWorldTest, ATapNoInterfaceElementTakesReachesTheColliderUnderIt) {
  Customer("Customer", {2, 0});
  Customer("Pickup", {-2, 2})->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  ImageElement("Counter", {0, 300}, {300, 80});  // a counter at the top of the screen
  // The wish bubble above a customer: a world-space canvas, 100 units to the world unit.
  Canvas* bubble = CreateCanvas(*engine, "Bubble", 0, RenderMode::WorldSpace);
  bubble->transform()->SetPosition({-3, -3, 0});
  bubble->transform()->SetLocalScale({0.01f, 0.01f, 1});
  ImageElement("Wish", {0, 0}, {100, 100}, bubble->transform())->gameObject()->AddComponent<Button>()->onClick.Subscribe(
      [this] { events.push_back("Wish.onClick"); });

  struct Case {
    Vector2 at;
    RaycastResult::Source source;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {ScreenOf({2, 0}), RaycastResult::Source::Collider, {"Customer.Down", "Customer.Click"}},
      {ScreenOf({-2, 2}), RaycastResult::Source::Collider, {"Pickup.Down", "Pickup.Click"}},
      {ScreenOf({-3, -3}), RaycastResult::Source::WorldCanvas, {"Wish.onClick"}},
      {ScreenOf({5, 0}), RaycastResult::Source::None, {}},
  };
  auto& es = engine->Get<EventSystem>();
  for (const Case& c : cases) {
    events.clear();
    EXPECT_EQ(es.Raycast(c.at).source, c.source) << c.at.x;
    es.Tap(c.at);
    EXPECT_EQ(events, c.heard) << c.at.x;
  }
  EXPECT_FALSE(es.IsPointerOverUi(ScreenOf({2, 0})));
  EXPECT_TRUE(es.IsPointerOverUi(ScreenOf({-3, -3})));

  // The counter covers the customer now: the interface takes the tap.
  Customer("Hidden", {0, 300.f / 72});
  events.clear();
  es.Tap(At(0, 300));
  EXPECT_TRUE(events.empty());
}

// A minigame's scene: a canvas that covers the screen beneath, its own camera far away, and the
// canvas above holding that camera's world. A tap the upper canvas misses reaches the scene's
// colliders through its camera, never what lies under the covering canvas.
TEST_F(UiWorldTest, ACanvasHoldingASceneCameraLetsMissedTapsReachThatWorld) {
  Customer("Station customer", {0, 0});
  GameObject* camObject = engine->CreateObject("Scene Camera");
  camObject->transform()->SetPosition({0, -2000, -10});
  auto* sceneCamera = camObject->AddComponent<Camera>();
  sceneCamera->ownSceneOnly = true;
  sceneCamera->orthographicSize = 2;  // 180 pixels a world unit
  EXPECT_EQ(Camera::main(), camera) << "a scene camera never stands in for the main one";
  Canvas* cover = CreateCanvas(*engine, "Cover", 30);
  ImageElement("Backdrop", {0, 0}, {1280, 720}, cover->transform());
  Canvas* front = CreateCanvas(*engine, "Front", 31);
  front->worldCamera = sceneCamera;
  ImageElement("Button", {-400, 0}, {100, 100}, front->transform());
  Customer("Box", {1, -2000});

  auto& es = engine->Get<EventSystem>();
  const Vector2 box = sceneCamera->WorldToScreenPoint({1, -2000, 0}).xy();
  EXPECT_NEAR(box.x, 640 + 180, 1e-3);
  const RaycastResult hit = es.Raycast(box);
  EXPECT_EQ(hit.source, RaycastResult::Source::Collider);
  EXPECT_EQ(hit.gameObject->name, "Box");
  EXPECT_NEAR(hit.worldPosition.y, -2000, 1e-3);
  es.Tap(box);
  EXPECT_THAT(events, ElementsAre("Box.Down", "Box.Click"));
  EXPECT_EQ(es.Raycast(At(-400, 0)).gameObject->name, "Button");
  EXPECT_EQ(es.Raycast(ScreenOf({0, 0})).gameObject->name, "Backdrop");
}

TEST_F(UiWorldTest, TheInputPhaseFeedsTouchesAndTheMouseOnce) {
  Customer("Customer", {2, 0});
  auto& in = engine->Get<Input>();
  in.Tap(ScreenOf({2, 0}), 3);
  StepFrames(3);
  EXPECT_THAT(events, ElementsAre("Customer.Down", "Customer.Click"));

  // A mouse click is one press, not one for the mouse and one for the primary pointer.
  events.clear();
  in.Click(ScreenOf({2, 0}));
  StepFrames(3);
  EXPECT_THAT(events, ElementsAre("Customer.Down", "Customer.Click"));

  // Two fingers at once are two pointers.
  events.clear();
  Customer("Other", {-2, 0});
  in.FeedTouchBegin(0, ScreenOf({2, 0}));
  in.FeedTouchBegin(1, ScreenOf({-2, 0}));
  StepFrames(1);
  in.FeedTouchEnd(1, ScreenOf({-2, 0}));
  in.FeedTouchEnd(0, ScreenOf({2, 0}));
  StepFrames(2);
  // Touches are handled in the order they began.
  EXPECT_THAT(events, ElementsAre("Customer.Down", "Other.Down", "Customer.Click", "Other.Click"));
}

}  // namespace
}  // namespace ws
