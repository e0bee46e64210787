// The order the walker draws in: world-space canvases sit among the world's sprites at their
// sorting order (a coin of a higher order covers a label), every world canvas comes before the
// screen's interface, and particles that fly to the interface draw over the canvases up to
// their order only.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/scene_walker.h"
#include "platform/media/camera.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "support/engine_fixture.h"

namespace ws::app {
namespace {

using SceneWalkerTest = ws::testing::EngineTest;

Color Tint(int i) { return Color::Rgb(10 * i, 0, 0); }

TEST_F(SceneWalkerTest, WorldCanvasesSortAmongSpritesAndInterfaceEffectsDrawAboveTheirCanvases) {
  LoadScene("Orders", [](Engine& e, Scene&) {
    GameObject* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;
    auto sprite = [&](int tint, int order) {
      auto* r = e.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
      r->sprite = Sprites::MakeShape(Sprite::Shape::Rect, Tint(tint));
      r->sortingLayer = SpriteRenderer::kObjectsLayer;
      r->sortingOrder = order;
    };
    auto canvas = [&](int tint, int order, RenderMode mode) {
      Canvas* c = CreateCanvas(e, "Canvas", order, mode);
      c->rectTransform()->SetSizeDelta({2, 2});
      GetRectTransform(CreateUiObject(e, "Image", c->transform()))->gameObject()->AddComponent<Image>()->color = Tint(tint);
    };
    canvas(5, 50, RenderMode::ScreenSpace);  // a popup
    canvas(4, 10, RenderMode::ScreenSpace);  // the interface along the edges
    sprite(3, 20);                           // a coin
    canvas(2, 5, RenderMode::WorldSpace);    // a label
    sprite(1, 3);                            // a building
    auto* fx = e.CreateObject("Effect")->AddComponent<ParticleSystem>();
    fx->main.playOnAwake = false;
    fx->main.startColor = Tint(6);
    fx->aboveCanvasOrder = 10;
    fx->Emit(1);
  });
  SceneWalker walker;
  DrawList list;
  walker.Build(*engine, list);
  std::vector<int> order;
  for (const DrawItem& d : list.items) {
    const int tint = static_cast<int>(std::lround(d.color.r * 255 / 10));
    if (d.color.g == 0 && d.color.b == 0 && tint >= 1 && tint <= 6) order.push_back(tint);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 6, 5}));
}

}  // namespace
}  // namespace ws::app
