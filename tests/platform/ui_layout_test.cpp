// Rectangles through the parent chain, the draw list, sprites and the slider.
#include <gmock/gmock.h>

#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_text.h"
#include "ui_test_support.h"

namespace ws {
namespace {

using testing::UiTest;

// Builds small hierarchies on a 1280×720 canvas and checks the rectangles, order, colours and
// flags that come out of them. Canvas rectangles are a lower-left corner plus a size in screen
// pixels, y upwards, and ExpectRect allows 0.01 for rounding in scaled sizes. They are read
// straight from a RectTransform, or from the lists that UiLayout fills in a Resolve call, so a
// test changes its objects first, resolves, then reads. Canvas elements and world sprites land in
// separate lists, each with its own sorting rule.
void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

class UiLayoutTest : public UiTest {};

TEST_F(UiLayoutTest, AnchorsStretchWithTheScreen) {
  // A top bar stretched across, a button pinned to the lower-right corner, and a panel in the
  // middle whose content fills it less a 10-unit margin.
  GameObject* bar = Element("Bar", {0, -10}, {-40, 80});
  // Element() has already set position and size; the anchors and pivot change what those numbers
  // mean. With anchors spread across the width, a size of -40 means 40 less than the canvas: 1280
  // - 40 = 1240. The top pivot puts the upper edge at 720 - 10 = 710, so the bar starts at y = 710
  // - 80 = 630.
  Rt(bar)->SetAnchors({0, 1}, {1, 1});
  Rt(bar)->SetPivot({0.5f, 1});
  GameObject* corner = Element("Corner", {-20, 20}, {200, 100});
  Rt(corner)->SetAnchors({1, 0}, {1, 0});
  // The position now places the lower-right corner of the element: its right edge is at 1280 - 20
  // = 1260, hence x = 1060. At scale 1.5 that becomes 2560 - 30 - 300 = 2230.
  Rt(corner)->SetPivot({1, 0});
  GameObject* panel = Element("Panel", {0, 0}, {400, 300});
  GameObject* content = CreateUiObject(*engine, "Content", panel->transform());
  Rt(content)->SetAnchors({0, 0}, {1, 1});
  Rt(content)->SetOffsetMin({10, 10});
  Rt(content)->SetOffsetMax({-10, -10});
  content->AddComponent<Image>();
  auto& ui = engine->Get<UiLayout>();

  struct Case {
    int w, h;
    Rect bar, corner, panel, content;
  };
  // 2560×1080 scales by min(2, 1.5) = 1.5: the canvas is 1706.7×720 units.
  const Case cases[] = {
      {1280, 720, {20, 630, 1240, 80}, {1060, 20, 200, 100}, {440, 210, 400, 300}, {450, 220, 380, 280}},
      {2560, 1080, {30, 945, 2500, 120}, {2230, 30, 300, 150}, {980, 315, 600, 450}, {995, 330, 570, 420}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    // Nothing is rebuilt after the resize: worldRect() has to give the new rectangles at once,
    // before the layout pass runs.
    engine->Get<Screen>().SetSize(c.w, c.h);
    ExpectRect(Rt(bar)->worldRect(), c.bar);
    ExpectRect(Rt(corner)->worldRect(), c.corner);
    ExpectRect(Rt(panel)->worldRect(), c.panel);
    ExpectRect(Rt(content)->worldRect(), c.content);
    // The layout pass gives the same rectangles to the front end.
    ui.Resolve();
    // Content alone carries an Image; bar, corner and panel are bare rectangles and add no draw
    // item.
    ASSERT_EQ(ui.items().size(), 1u);
    ExpectRect(ui.items()[0].rect, c.content);
  }
  // Offsets are held in canvas units, so two resizes leave them alone. The size delta is offsetMax
  // less offsetMin: -10 - 10 = -20 on both axes.
  EXPECT_EQ(Rt(content)->offsetMin(), (Vector2{10, 10}));
  EXPECT_EQ(Rt(content)->offsetMax(), (Vector2{-10, -10}));
  EXPECT_EQ(Rt(content)->sizeDelta(), (Vector2{-20, -20}));
}

TEST_F(UiLayoutTest, MovesThroughTheTransformBecomeAnchoredPositions) {
  GameObject* shelf = Element("Shelf", {-300, 0}, {200, 200});
  GameObject* item = Element("Item", {20, 30}, {50, 50}, shelf->transform());
  EXPECT_EQ(Rt(item)->position(), (Vector3{640 - 300 + 20, 360 + 30, 0}));

  // A drag sets the screen position; the anchored position follows.
  item->transform()->SetPosition({100, 100, 0});
  // The shelf's centre is at (640 - 300, 360) = (340, 360), and the anchored position is measured
  // from there: (-240, -260).
  EXPECT_EQ(Rt(item)->anchoredPosition(), (Vector2{100 - 340, 100 - 360}));

  // Re-parented to the canvas keeping its place, then the screen grows: it stays anchored to
  // the centre of the new parent.
  item->transform()->SetParent(canvas->transform(), true);
  EXPECT_EQ(Rt(item)->anchoredPosition(), (Vector2{100 - 640, 100 - 360}));
  engine->Get<Screen>().SetSize(2560, 1440);  // scale 2
  // The anchored (-540, -260) doubles to (-1080, -520) from the new centre (1280, 720), which
  // gives (200, 200). Half of the doubled 100-pixel size comes off for the corner, leaving (150,
  // 150).
  ExpectRect(Rt(item)->worldRect(), {1280 - 1080 - 50, 720 - 520 - 50, 100, 100});

  // Re-parented without keeping the world position, it keeps its anchored values.
  item->transform()->SetParent(shelf->transform(), false);
  EXPECT_EQ(Rt(item)->anchoredPosition(), (Vector2{100 - 640, 100 - 360}));
}

TEST_F(UiLayoutTest, DrawListFollowsCanvasOrderSiblingOrderAndInheritedAlpha) {
  Canvas* top = CreateCanvas(*engine, "Top", 5);
  Canvas* world = CreateCanvas(*engine, "Bubble", 0, RenderMode::WorldSpace);
  ImageElement("OnTop", {0, 0}, {10, 10}, top->transform());
  ImageElement("InWorld", {0, 0}, {1, 1}, world->transform());
  GameObject* panel = Element("Panel", {0, 0}, {300, 300});
  // The group's alpha multiplies into everything below it as well as the panel's own image, and
  // leaves the color fields of those images as they were.
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* back = panel->AddComponent<Image>();
  back->color = Color{1, 1, 1, 0.8f};
  Image* first = ImageElement("First", {0, 0}, {100, 100}, panel->transform());
  Image* second = ImageElement("Second", {0, 0}, {100, 100}, panel->transform());
  auto* label = CreateUiObject(*engine, "Label", second->transform())->AddComponent<Text>();
  label->fontSize = 20;
  ImageElement("Hidden", {0, 0}, {10, 10}, panel->transform())->gameObject()->SetActive(false);
  GameObject* plain = engine->CreateObject("Plain", panel->transform());  // a template's root
  // Plain has an ordinary transform and no rectangle, yet it must still pass its offset and its
  // place among the siblings on to the elements below it.
  plain->transform()->SetLocalPosition({-50, 0, 0});
  Image* underPlain = ImageElement("UnderPlain", {0, 0}, {10, 10}, plain->transform());
  Rt(underPlain->gameObject())->SetAnchors({0, 0}, {1, 1});  // nothing to stretch in
  first->transform()->SetAsLastSibling();  // now drawn over Second

  engine->Get<Screen>().SetSize(2560, 1440);
  auto& ui = engine->Get<UiLayout>();
  ui.Resolve();
  std::vector<std::string> order;
  for (const UiCanvasDraw& c : ui.canvases())
    for (const UiDrawItem& it : ui.ItemsOf(c)) order.push_back(it.object->name);
  // The world-space canvas comes first although the fixture's canvas has the same order 0 and was
  // created earlier; order 5 puts Top last. Within a canvas a parent precedes its children, and a
  // child's whole subtree precedes the next sibling, so Label sits between Second and UnderPlain.
  // Hidden is inactive and is left out.
  EXPECT_THAT(order, ::testing::ElementsAre("InWorld", "Panel", "Second", "Label", "UnderPlain", "First", "OnTop"));
  ASSERT_EQ(ui.canvases().size(), 3u);
  EXPECT_TRUE(ui.canvases()[0].worldSpace);
  EXPECT_FLOAT_EQ(ui.canvases()[1].scaleFactor, 2);
  EXPECT_FLOAT_EQ(ui.items()[1].color.a, 0.4f);  // 0.8 × the group's 0.5
  EXPECT_FLOAT_EQ(ui.items()[2].color.a, 0.5f);
  EXPECT_FLOAT_EQ(ui.items()[3].fontSize, 40);
  EXPECT_EQ(ui.items()[3].text(), label);
  // With no parent rectangle the stretched anchors add nothing, so the size stays 10×10 units, 20
  // pixels at scale 2. The centre is 50 units, or 100 pixels, left of the panel's.
  ExpectRect(ui.items()[4].rect, {1280 - 100 - 10, 720 - 10, 20, 20});
}

TEST_F(UiLayoutTest, RotatedAndScaledElementsReportTheirDrawnRectangle) {
  GameObject* holder = Element("Holder", {100, 0}, {10, 10});
  holder->transform()->SetLocalScale({2, 2, 1});
  Image* img = ImageElement("Turned", {10, 0}, {40, 20}, holder->transform());
  img->transform()->SetLocalEulerZ(90);
  auto& ui = engine->Get<UiLayout>();
  ui.ResolveCanvases();
  const UiDrawItem& it = ui.items()[0];
  EXPECT_NEAR(it.rotation, 90, 1e-3);
  // The rectangle is the one before rotation, with the angle reported beside it. The holder's
  // scale doubles both the child's offset (10 to 20) and its size (40×20 to 80×40), so the centre
  // is (760, 360).
  ExpectRect(it.rect, {640 + 100 + 20 - 40, 360 - 20, 80, 40});
  // The hit test follows the rotation: the drawn shape is 40 wide and 80 tall on screen.
  EXPECT_TRUE(it.Contains({760, 360 + 35}));
  EXPECT_FALSE(it.Contains({760 + 35, 360}));
}

TEST_F(UiLayoutTest, ButtonPressLookTintsItsGraphic) {
  Image* img = ImageElement("Button", {0, 0}, {100, 50});
  auto* button = img->gameObject()->AddComponent<Button>();
  button->pressedSprite = Sprites::Get("button_green");
  auto& ui = engine->Get<UiLayout>();
  auto& es = engine->Get<EventSystem>();
  es.ProcessPointer(0, PointerPhase::Down, At(0, 0));
  ui.ResolveCanvases();
  EXPECT_TRUE(ui.items()[0].pressed);
  // The tint and the swapped sprite appear in the draw item, so whoever draws the list needs no
  // knowledge of buttons.
  EXPECT_EQ(ui.items()[0].color, button->pressedColor);
  EXPECT_EQ(ui.items()[0].sprite, Sprites::Get("button_green"));
  es.ProcessPointer(0, PointerPhase::Up, At(0, 0));
  button->interactable = false;
  // Resolved again because the item must reflect the release and the disabled state, both of which
  // came after the last pass.
  ui.ResolveCanvases();
  EXPECT_FALSE(ui.items()[0].pressed);
  EXPECT_EQ(ui.items()[0].color, button->disabledColor);
}

TEST_F(UiLayoutTest, SliderClampsNotifiesAndDrivesItsFill) {
  GameObject* bar = Element("Bar", {0, 0}, {400, 40});
  bar->AddComponent<Image>();  // the bar's background takes the pointer
  GameObject* area = CreateUiObject(*engine, "FillArea", bar->transform());
  Rt(area)->Stretch();
  GameObject* fill = CreateUiObject(*engine, "Fill", area->transform());
  fill->AddComponent<Image>();
  auto* slider = bar->AddComponent<Slider>();
  slider->fillRect = Rt(fill);
  // A zero size delta leaves the fill's size to its anchors alone; anything else would be added to
  // the filled width.
  Rt(fill)->SetSizeDelta({0, 0});
  std::vector<float> seen;
  slider->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });

  slider->SetValue(0.25f);
  slider->SetValue(0.25f);  // unchanged: no event
  slider->SetValue(7);
  // The 7 is clamped to 1 before it is reported, so listeners hear the value in force and not the
  // one asked for.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1}));
  slider->SetValue(0.25f);
  // The bar spans x from 440 to 840, and a quarter of its 400 pixels is 100.
  ExpectRect(Rt(fill)->worldRect(), {440, 340, 100, 40});

  // Dragging along the bar sets the value from the pointer.
  auto& es = engine->Get<EventSystem>();
  es.ProcessPointer(0, PointerPhase::Down, At(-100, 0));
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  // The release applies its own position with no move event in between: (740 - 440) / 400 = 0.75.
  es.ProcessPointer(0, PointerPhase::Up, At(100, 0));
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  slider->interactable = false;
  // This tap is on the left end and would give 0 if the slider still took input.
  es.Tap(At(-200, 0));
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

TEST_F(UiLayoutTest, SpriteCatalogueNamesPicturesAndStandsInForUnknownOnes) {
  const Sprite* coin = Sprites::Get("coin");
  EXPECT_EQ(coin->kind, Sprite::Kind::Emoji);
  EXPECT_EQ(coin->text, "🪙");
  EXPECT_EQ(Sprites::Get("captain")->text, "👨\u200d✈\ufe0f");  // several code points
  EXPECT_EQ(Sprites::Get("panel")->kind, Sprite::Kind::Shape);
  EXPECT_EQ(Sprites::Emoji("🚂"), Sprites::Emoji("🚂"));  // made once, shared

  const Sprite* missing = Sprites::Get("no_such_picture_here");
  EXPECT_TRUE(missing->placeholder);
  EXPECT_EQ(missing->name, "no_such_picture_here");
  EXPECT_EQ(Sprites::Get("no_such_picture_here"), missing);
  EXPECT_EQ(log.Count("no_such_picture_here"), 1u);
  EXPECT_EQ(Sprites::Find("no_such_picture_here"), nullptr);
}

TEST_F(UiLayoutTest, WorldSpritesSortByLayerOrderThenDepth) {
  auto make = [&](const char* name, int layer, int order, float z) {
    GameObject* g = engine->CreateObject(name);
    g->transform()->SetPosition({1, 2, z});
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Get("fish");
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
  };
  make("Front", 1, 0, 0);
  make("Far", 0, 5, 3);
  make("Near", 0, 5, -1);
  make("Back", 0, 0, 0);
  SpriteRenderer* flipped = make("Flipped", 0, 0, 0);
  flipped->transform()->SetLocalScale({-2, 1, 1});
  make("Hidden", 0, 0, 0)->SetEnabled(false);
  GameObject* maskObject = engine->CreateObject("Mask");
  maskObject->AddComponent<SpriteMask>()->sprite = Sprites::Get("cup");

  auto& ui = engine->Get<UiLayout>();
  ui.ResolveSprites();
  std::vector<std::string> order;
  for (const SpriteDrawItem& s : ui.sprites()) order.push_back(s.renderer->name());
  // Layer decides first, then order, then depth with the larger z drawn earlier: Far at 3 goes
  // beneath Near at -1. Back and Flipped tie on all three and keep their creation order. The
  // disabled renderer and the mask are absent.
  EXPECT_THAT(order, ::testing::ElementsAre("Back", "Flipped", "Far", "Near", "Front"));
  EXPECT_TRUE(ui.sprites()[1].flipX);
  // The sign of the scale moves into flipX, so the size stays positive.
  EXPECT_EQ(ui.sprites()[1].size, (Vector2{2, 1}));
  ASSERT_EQ(ui.masks().size(), 1u);
  ExpectRect(flipped->bounds(), {0, 1.5f, 2, 1});
}

}  // namespace
}  // namespace ws
