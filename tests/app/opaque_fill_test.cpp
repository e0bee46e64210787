// Opaque fills and copies overwrite their pixels instead of blending them: the picture must
// not change. Each frame is drawn twice from the same draw list, once with blending forced on
// everything, and the two read back pixel for pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/bake_cache.h"
#include "app/display.h"
#include "app/frontend.h"
#include "app/renderer.h"
#include "app/scenes.h"
#include "platform/ui/screen.h"
#include "support/engine_fixture.h"

namespace ws::app {
namespace {

constexpr int kW = 640, kH = 360;

std::vector<uint32_t> ReadBack(SDL_Renderer* r) {
  std::vector<uint32_t> px(static_cast<size_t>(kW) * kH);
  EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4), 0) << SDL_GetError();
  return px;
}

/// Where the two pictures first differ, and how many pixels do; empty when they are the same.
std::string Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  size_t first = a.size(), count = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) {
      if (!count) first = i;
      ++count;
    }
  if (!count) return {};
  return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % kW) + ", " +
         std::to_string(first / kW) + ")";
}

/// The picture drawn with blending forced, then as the renderer draws it; the number of
/// opaque draws the second time.
struct Pair {
  std::vector<uint32_t> blended, plain;
  uint64_t unblended = 0;
};
Pair DrawBoth(Renderer& renderer, SDL_Renderer* sdl, const DrawList& list) {
  Pair p;
  renderer.alwaysBlend = true;
  renderer.Draw(list);
  p.blended = ReadBack(sdl);
  EXPECT_EQ(renderer.stats().unblended, 0u);
  renderer.alwaysBlend = false;
  renderer.Draw(list);
  p.plain = ReadBack(sdl);
  p.unblended = renderer.stats().unblended;
  return p;
}

class OpaqueFillTest : public ws::testing::EngineTest {
 protected:
  void TearDown() override {
    frontend.reset();
    SDL_Quit();
  }
  std::unique_ptr<Frontend> frontend;
};

TEST_F(OpaqueFillTest, TheStationLooksTheSameWithoutBlendingItsOpaqueFills) {
  std::ostringstream err;
  ASSERT_TRUE(LoadContent(err)) << err.str();
  engine->Get<Screen>().SetSize(kW, kH);
  RegisterScenes(*engine);
  ASSERT_TRUE(engine->LoadScene("Main 1"));
  FrontendConfig config;
  config.display = {kW, kH, /*offscreen=*/true};
  config.audio = false;
  std::string error;
  frontend = Frontend::Open(*engine, config, &error);
  ASSERT_TRUE(frontend) << error;
  StepSeconds(3);  // past the camera's intro
  frontend->Draw();

  const Pair p = DrawBoth(frontend->renderer(), frontend->display().renderer(), frontend->lastFrame());
  EXPECT_GT(p.unblended, 10u) << "the ground, the bars and the buttons are opaque";
  EXPECT_EQ(Difference(p.blended, p.plain), "");
}

TEST_F(OpaqueFillTest, LayersOfOpaqueAndTranslucentShapesDrawTheSame) {
  DisplayConfig config{kW, kH, /*offscreen=*/true};
  std::string error;
  auto display = Display::Open(config, &error);
  ASSERT_TRUE(display) << error;
  FontPaths fonts;
  Renderer renderer(display->renderer(), fonts);
  DrawList list;
  list.background = Color::Rgb(30, 40, 50);
  auto box = [&](Rect r, Color c, ShapeKind shape = ShapeKind::Rect) -> DrawItem& {
    DrawItem& d = list.Add(DrawKind::Shape);
    d.rect = r;
    d.color = c;
    d.shape = shape;
    d.cornerRadius = 14;
    return d;
  };
  // Overlapping, alternating between opaque and translucent, so the blend mode changes
  // back and forth within the frame; triangles (a turned box, a line, a dial) in between.
  box({0, 0, 640, 360}, Color::Rgb(236, 223, 198));
  box({40, 40, 300, 200}, Color::Rgb(40, 44, 52).WithAlpha(0.6f), ShapeKind::RoundedRect);
  box({100, 80, 260, 160}, Color::Rgb(66, 135, 245), ShapeKind::RoundedRect);
  box({120, 100, 200, 90}, Color::Rgb(200, 30, 30).WithAlpha(0.5f));
  box({200, 60, 120, 120}, Color::Rgb(20, 160, 60)).rotation = 30;
  box({380, 40, 200, 120}, Color::Rgb(250, 246, 236));
  box({400, 60, 90, 90}, Color::Rgb(255, 193, 7), ShapeKind::Circle);
  DrawItem& dial = box({480, 200, 120, 120}, Color::Rgb(0, 0, 220));
  dial.fill = FillKind::Radial360;
  dial.fillAmount = 0.6f;
  box({470, 190, 60, 60}, Color::Rgb(255, 255, 255).WithAlpha(0.3f), ShapeKind::Circle);
  DrawItem& line = list.Add(DrawKind::Line);
  line.from = {20, 300};
  line.to = {620, 260};
  line.lineWidth = 6;
  line.color = Color::Rgb(90, 60, 40).WithAlpha(0.5f);
  box({20, 250, 600, 20}, Color::Rgb(60, 60, 60));
  DrawItem& emoji = list.Add(DrawKind::Emoji);
  emoji.text = "🚂";
  emoji.label = "train";
  emoji.rect = {300, 200, 96, 96};
  DrawItem& text = list.Add(DrawKind::Text);
  text.text = "Call a train";
  text.rect = {380, 40, 200, 120};
  text.fontPx = 28;
  text.color = Color::Rgb(40, 40, 60);
  text.anchor = TextAlign::MiddleCenter;

  renderer.Draw(list);  // bakes every texture first
  const Pair p = DrawBoth(renderer, display->renderer(), list);
  EXPECT_EQ(p.unblended, 4u) << "the four opaque plain boxes";
  EXPECT_EQ(Difference(p.blended, p.plain), "");
}

TEST(BakeCacheTest, APictureIsOpaqueOnlyWhenEveryPixelIs) {
  DisplayConfig config{64, 64, /*offscreen=*/true};
  std::string error;
  auto display = Display::Open(config, &error);
  ASSERT_TRUE(display) << error;
  RenderStats stats;
  BakeCache cache(display->renderer(), stats);
  Pixels solid = MakePixels(8, 8, 0xFF336699u);
  Pixels holed = solid;
  holed.argb[27] = 0xFE336699u;
  EXPECT_TRUE(cache.Insert({BakeKind::Label, "solid", 8, 8, 0, 0}, solid)->opaque);
  EXPECT_FALSE(cache.Insert({BakeKind::Label, "holed", 8, 8, 0, 0}, holed)->opaque);
  display.reset();
  SDL_Quit();
}

}  // namespace
}  // namespace ws::app
