// The offscreen renderer: what a draw list asks for lands where its boxes say, baked once.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

#include "app/display.h"
#include "app/renderer.h"
#include "support/engine_fixture.h"

namespace ws::app {
namespace {

constexpr int kW = 400, kH = 300;
const Color kBackground = Color::Rgb(20, 20, 20);

struct Rgb {
  int r, g, b;
};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    DisplayConfig config;
    config.width = kW;
    config.height = kH;
    config.offscreen = true;
    std::string error;
    display = Display::Open(config, &error);
    ASSERT_TRUE(display) << error;
    renderer = std::make_unique<Renderer>(display->renderer(), fonts);
    list.background = kBackground;
  }
  void TearDown() override {
    renderer.reset();
    display.reset();
    SDL_Quit();
    Log::SetEcho(true);
  }

  DrawItem& Emoji(const char* cps, Rect r) {
    DrawItem& d = list.Add(DrawKind::Emoji);
    d.text = cps;
    d.label = "train";
    d.rect = r;
    return d;
  }
  DrawItem& Box(Rect r, Color c) {
    DrawItem& d = list.Add(DrawKind::Shape);
    d.rect = r;
    d.color = c;
    return d;
  }
  DrawItem& Label(std::string_view s, Rect r, float px) {
    DrawItem& d = list.Add(DrawKind::Text);
    d.text = s;
    d.rect = r;
    d.fontPx = px;
    d.color = Color::white();
    return d;
  }

  /// Draws the list, writes the PNG, and reads it back.
  void Shoot() {
    renderer->Draw(list);
    std::string error;
    ASSERT_TRUE(display->SavePng(png.string(), &error)) << error;
    if (shot) SDL_FreeSurface(shot);
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(shot->w, kW);
    ASSERT_EQ(shot->h, kH);
  }
  /// A pixel of the PNG at engine coordinates (origin bottom-left, y up).
  Rgb At(int x, int y) const {
    int row = kH - 1 - y;
    uint32_t p = static_cast<const uint32_t*>(shot->pixels)[row * (shot->pitch / 4) + x];
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
  }
  bool IsBackground(Rgb c) const { return c.r == 20 && c.g == 20 && c.b == 20; }
  /// How many pixels of the rectangle differ from the background.
  int Painted(Rect r) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) n += !IsBackground(At(x, y));
    return n;
  }
  int Area(Rect r) const { return static_cast<int>(r.width * r.height); }

  ~RenderTest() override {
    if (shot) SDL_FreeSurface(shot);
  }

  ws::testing::TempDir dir;
  std::filesystem::path png = dir.path() / "frame.png";
  FontPaths fonts;
  std::unique_ptr<Display> display;
  std::unique_ptr<Renderer> renderer;
  DrawList list;
  SDL_Surface* shot = nullptr;
};

TEST_F(RenderTest, AOneLineTextTooWideForItsBoxShrinksIntoItWhenAsked) {
  const Rect narrow{100, 60, 170, 50}, wide{100, 180, 170, 50};
  for (bool shrink : {true, false}) {
    DrawItem& d = Label("Better train", shrink ? narrow : wide, 40);
    d.wrap = false;
    d.shrinkToFit = shrink;
  }
  Shoot();
  EXPECT_GT(Painted(narrow), 100);
  EXPECT_EQ(Painted({narrow.x - 60, narrow.y, 58, narrow.height}) + Painted({narrow.xMax() + 2, narrow.y, 58, narrow.height}), 0)
      << "the shrunk words stay in their box";
  EXPECT_GT(Painted({wide.xMax() + 2, wide.y, 58, wide.height}), 0) << "without it the words spill out";
}

TEST_F(RenderTest, SpriteTextAndFilledImageLandWhereTheLayoutSays) {
  const Rect sprite{40, 160, 100, 100};
  const Rect text{200, 200, 180, 60};
  const Rect bar{40, 40, 300, 40};
  Emoji("🚂", sprite);
  Label("Hello", text, 32);
  DrawItem& fill = Box(bar, Color::Rgb(230, 30, 30));
  fill.fill = FillKind::Horizontal;
  fill.fillAmount = 0.25f;
  Shoot();

  // The emoji covers much of its box, and nothing spills out of it.
  EXPECT_GT(Painted(sprite), Area(sprite) / 3);
  EXPECT_EQ(Painted({sprite.x - 12, sprite.y - 12, 10, sprite.height + 24}), 0);
  EXPECT_EQ(Painted({sprite.xMax() + 2, sprite.y, 10, sprite.height}), 0);
  // The text is white-ish glyph pixels inside its box only.
  int bright = 0;
  for (int y = 200; y < 260; ++y)
    for (int x = 200; x < 380; ++x) {
      Rgb c = At(x, y);
      bright += c.r > 200 && c.g > 200 && c.b > 200;
    }
  EXPECT_GT(bright, 80);
  EXPECT_EQ(Painted({200, 262, 180, 20}), 0);
  // A quarter of the bar is filled from the left; the rest shows the background.
  Rgb filled = At(70, 60);
  EXPECT_EQ(filled.r, 230);
  EXPECT_EQ(filled.g, 30);
  EXPECT_EQ(Painted({40, 40, 75, 40}), 75 * 40);
  EXPECT_EQ(Painted({116, 40, 224, 40}), 0);
}

TEST_F(RenderTest, FillsMasksAndShapesCutWhereAsked) {
  DrawItem& up = Box({20, 20, 100, 100}, Color::Rgb(0, 200, 0));  // bottom 30 % only
  up.fill = FillKind::Vertical;
  up.fillAmount = 0.3f;
  DrawItem& dial = Box({200, 150, 100, 100}, Color::Rgb(0, 0, 220));  // a quarter, clockwise from the top
  dial.fill = FillKind::Radial360;
  dial.fillOrigin = 2;
  dial.fillAmount = 0.25f;
  DrawItem& masked = Box({20, 180, 160, 100}, Color::Rgb(200, 200, 0));
  masked.mask = MaskMode::VisibleInside;
  masked.maskRect = {60, 200, 40, 40};
  DrawItem& disc = Box({300, 20, 80, 80}, Color::Rgb(250, 250, 250));
  disc.shape = ShapeKind::Circle;
  Shoot();

  EXPECT_EQ(Painted({20, 20, 100, 30}), 100 * 30);
  EXPECT_EQ(Painted({20, 51, 100, 69}), 0);
  EXPECT_FALSE(IsBackground(At(270, 230)));  // upper right quarter of the dial
  EXPECT_TRUE(IsBackground(At(230, 230)));   // upper left
  EXPECT_TRUE(IsBackground(At(270, 170)));   // lower right
  EXPECT_EQ(Painted({60, 200, 40, 40}), 40 * 40);
  EXPECT_EQ(Painted({20, 180, 38, 100}) + Painted({102, 180, 78, 100}), 0);
  EXPECT_FALSE(IsBackground(At(340, 60)));  // the disc's centre
  EXPECT_TRUE(IsBackground(At(302, 22)));   // outside it, in its box's corner
}

TEST_F(RenderTest, RadialFillsTurnAboutTheirPivotFromTheirOrigin) {
  // Each box is 80×80; probes are offsets from its lower-left corner.
  const struct {
    FillKind method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    Vector2 filled, empty;
  } cases[] = {
      {FillKind::Radial360, 0, true, 0.25f, {20, 20}, {60, 20}},   // from the bottom towards the left
      {FillKind::Radial360, 3, false, 0.5f, {40, 60}, {40, 20}},   // from the right over the top
      {FillKind::Radial180, 0, true, 0.5f, {20, 30}, {60, 30}},    // from the left over to the top
      {FillKind::Radial180, 2, false, 0.5f, {20, 50}, {60, 50}},   // hanging from the top: left, then down
      {FillKind::Radial90, 0, false, 0.5f, {60, 10}, {10, 60}},    // about the lower-left corner, from +x
      {FillKind::Radial90, 2, true, 0.5f, {70, 10}, {10, 70}},     // about the upper-right corner, from down
  };
  Box({100, 100, 80, 80}, Color::Rgb(0, 180, 255));
  for (const auto& c : cases) {
    DrawItem& d = list.items[0];
    d.rect = {100, 100, 80, 80};
    d.fill = c.method;
    d.fillOrigin = c.origin;
    d.fillClockwise = c.clockwise;
    d.fillAmount = c.amount;
    Shoot();
    const int method = static_cast<int>(c.method), origin = c.origin;
    EXPECT_FALSE(IsBackground(At(100 + static_cast<int>(c.filled.x), 100 + static_cast<int>(c.filled.y))))
        << "method " << method << " origin " << origin;
    EXPECT_TRUE(IsBackground(At(100 + static_cast<int>(c.empty.x), 100 + static_cast<int>(c.empty.y))))
        << "method " << method << " origin " << origin;
  }
}

TEST_F(RenderTest, SteadyFrameCreatesNoTextureAndChangingNumbersUseTheAtlas) {
  std::string counter = "Coins 0";
  Emoji("🚂", {10, 10, 64, 64});
  Emoji("🍕", {100, 10, 48, 48});
  Label("Call a train", {10, 100, 200, 40}, 24);
  Label(counter, {10, 150, 200, 40}, 24);
  DrawItem& round = Box({220, 100, 120, 50}, Color::Rgb(255, 140, 40));
  round.shape = ShapeKind::RoundedRect;
  round.cornerRadius = 12;
  renderer->Draw(list);
  const RenderStats first = renderer->stats();
  EXPECT_GT(first.texturesCreated, 0u);
  for (int i = 1; i <= 50; ++i) {
    counter = "Coins " + std::to_string(i * 37);
    list.items[3].text = counter;
    renderer->Draw(list);
  }
  // New digits are new glyphs in the atlas page, not new textures.
  EXPECT_EQ(renderer->stats().texturesCreated, first.texturesCreated);
  const uint64_t glyphs = renderer->stats().glyphsRendered;
  renderer->Draw(list);
  EXPECT_EQ(renderer->stats().glyphsRendered, glyphs);
}

TEST_F(RenderTest, DeviceResetRebuildsTheSamePicture) {
  Emoji("🚂", {20, 20, 120, 120});
  Label("Whistlestop", {150, 100, 240, 60}, 30);
  DrawItem& disc = Box({200, 200, 60, 60}, Color::Rgb(0, 120, 255));
  disc.shape = ShapeKind::Circle;
  Shoot();
  std::vector<uint32_t> before(static_cast<const uint32_t*>(shot->pixels),
                               static_cast<const uint32_t*>(shot->pixels) + kW * kH);
  const uint64_t made = renderer->stats().texturesCreated;
  renderer->DeviceReset();
  Shoot();
  EXPECT_GT(renderer->stats().texturesCreated, made);
  EXPECT_EQ(renderer->stats().deviceResets, 1u);
  std::vector<uint32_t> after(static_cast<const uint32_t*>(shot->pixels),
                              static_cast<const uint32_t*>(shot->pixels) + kW * kH);
  EXPECT_EQ(before, after);
}

TEST_F(RenderTest, WithoutTheEmojiFontPicturesAreLabelledShapes) {
  renderer.reset();
  fonts.emoji = (dir.path() / "missing.ttf").string();
  renderer = std::make_unique<Renderer>(display->renderer(), fonts);
  EXPECT_FALSE(renderer->fonts().hasEmoji());
  const Rect box{100, 100, 160, 120};
  Emoji("🚂", box);
  Shoot();
  EXPECT_GT(Painted(box), Area(box) * 3 / 4);  // the tile
  int white = 0;                                  // its caption
  for (int y = 100; y < 220; ++y)
    for (int x = 100; x < 260; ++x) {
      Rgb c = At(x, y);
      white += c.r > 230 && c.g > 230 && c.b > 230;
    }
  EXPECT_GT(white, 30);
}

}  // namespace
}  // namespace ws::app
