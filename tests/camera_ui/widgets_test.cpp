// The interface widgets that need only the engine: the growing and shrinking panel, the tap
// catcher and the back key, the safe-area fitter and the scrolling picture.
#include <gtest/gtest.h>

#include "camera_ui/canvas_helper.h"
#include "camera_ui/close_touch_screen_ui.h"
#include "camera_ui/popup_window.h"
#include "camera_ui/scroller_ui.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

class WidgetsTest : public testing::EngineTest {
 protected:
  WidgetsTest() { engine->Get<Screen>().SetSize(1280, 720); }

  /// A full-screen layer with a tap catcher and a panel of 400×300 in front of it.
  CloseTouchScreenUI* Catcher(Canvas* canvas, const std::string& name, int* touches) {
    GameObject* layer = CreateUiObject(*engine, name, canvas->transform());
    GetRectTransform(layer)->Stretch();
    layer->AddComponent<Image>();
    auto* catcher = layer->AddComponent<CloseTouchScreenUI>();
    catcher->OnTouch.Subscribe([touches] { ++*touches; });
    GameObject* panel = CreateUiObject(*engine, "Panel", layer->transform());
    GetRectTransform(panel)->SetSizeDelta({400, 300});
    panel->AddComponent<Image>();
    return catcher;
  }
};

TEST_F(WidgetsTest, APanelGrowsInEachTimeItIsShownAndItsCloseShrinksItBeforeItIsHidden) {
  Canvas* canvas = CreateCanvas(*engine, "Canvas");
  GameObject* popup = CreateUiObject(*engine, "Popup", canvas->transform());
  popup->SetActive(false);
  GameObject* panel = CreateUiObject(*engine, "Panel", popup->transform());
  panel->transform()->SetLocalScale({0, 0, 0});
  auto* window = popup->AddComponent<PopupWindow>();
  window->rect = GetRectTransform(panel);
  int shrunk = 0;
  window->OnShrunk.Subscribe([&] {
    ++shrunk;
    popup->SetActive(false);
  });

  for (int showing = 0; showing < 2; ++showing) {
    popup->SetActive(true);
    StepSeconds(0.25f);
    const float half = panel->transform()->localScale().x;
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 1.0f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);

    window->CloseUI();
    StepSeconds(0.25f);
    EXPECT_TRUE(popup->activeSelf()) << "the panel stays while it shrinks";
    EXPECT_EQ(shrunk, showing);
    StepSeconds(0.3f);
    EXPECT_EQ(panel->transform()->localScale().x, 0.0f);
    EXPECT_EQ(shrunk, showing + 1);
    EXPECT_FALSE(popup->activeSelf());
  }
}

TEST_F(WidgetsTest, TheBackKeyActsAsATapOnTheCatcherShownLastAndATapOnThePanelDoesNotClose) {
  Canvas* canvas = CreateCanvas(*engine, "Canvas");
  // A shop's menu, its confirm panel over it, and a "not enough coins" popup over both; each
  // closes itself when touched.
  int touches[3] = {};
  CloseTouchScreenUI* catchers[3] = {Catcher(canvas, "Menu", &touches[0]), Catcher(canvas, "Confirm", &touches[1]),
                                     Catcher(canvas, "NotEnough", &touches[2])};
  for (CloseTouchScreenUI* c : catchers) c->OnTouch.Subscribe([c] { c->gameObject()->SetActive(false); });
  StepFrames(1);
  Input& input = engine->Get<Input>();
  auto counts = [&] { return std::vector<int>(touches, touches + 3); };

  input.Tap({640, 360});  // on the panel in front of the layer
  StepFrames(3);
  EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0}));

  input.PressKey(KeyCode::Escape);
  StepFrames(3);
  EXPECT_EQ(counts(), (std::vector<int>{0, 0, 1})) << "one press closes the popup on top, and only that one";
  input.PressKey(KeyCode::Escape);
  StepFrames(3);
  EXPECT_EQ(counts(), (std::vector<int>{0, 1, 1}));

  input.Tap({100, 100});  // beside the panel, on the layer
  StepFrames(3);
  EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1}));
}

TEST_F(WidgetsTest, TheSafeAreaChildFillsTheFreePartOfTheScreenAndACanvasWithoutOneIsLeftAlone) {
  Canvas* fitted = CreateCanvas(*engine, "Fitted");
  RectTransform* area = GetRectTransform(CreateUiObject(*engine, "SafeArea", fitted->transform()));
  area->Stretch();
  Canvas* plain = CreateCanvas(*engine, "Plain");
  RectTransform* content = GetRectTransform(CreateUiObject(*engine, "Content", plain->transform()));
  content->Stretch();
  auto* first = fitted->gameObject()->AddComponent<CanvasHelper>();
  auto* second = plain->gameObject()->AddComponent<CanvasHelper>();
  EXPECT_EQ(second->safeAreaTransform.get(), nullptr);
  ASSERT_EQ(CanvasHelper::shared().helpers, (std::vector<CanvasHelper*>{first, second}));
  int changes = 0;
  Event<>::Subscription listen(CanvasHelper::OnResolutionOrOrientationChanged(), [&] { ++changes; });
  StepFrames(2);
  EXPECT_EQ(changes, 0);

  // The phone turns: a new size, a new orientation and a notch on the left, in one frame.
  Screen& screen = engine->Get<Screen>();
  screen.orientationValue = ScreenOrientation::LandscapeRight;
  screen.SetSize(1600, 800);
  screen.SetSafeAreaInsets({.left = 80, .top = 0, .right = 0, .bottom = 40});
  StepFrames(1);
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(area->anchorMin().x, 80.0f / 1600);
  EXPECT_FLOAT_EQ(area->anchorMin().y, 40.0f / 800);
  EXPECT_FLOAT_EQ(area->anchorMax().x, 1.0f);
  EXPECT_FLOAT_EQ(area->anchorMax().y, 1.0f);
  EXPECT_EQ(content->anchorMin(), (Vector2{0, 0}));
  EXPECT_EQ(content->anchorMax(), (Vector2{1, 1}));

  // A minimised window: nothing to fit to, the last layout stays.
  screen.SetSize(0, 0);
  StepFrames(1);
  EXPECT_EQ(changes, 2);
  EXPECT_FLOAT_EQ(area->anchorMin().x, 80.0f / 1600);

  // The helper that watched goes; the next one in the list watches now.
  Destroy(first->gameObject());
  StepFrames(1);
  screen.SetSize(1280, 720);
  StepFrames(1);
  EXPECT_EQ(CanvasHelper::shared().helpers, std::vector<CanvasHelper*>{second});
  EXPECT_EQ(changes, 3);
}

TEST_F(WidgetsTest, AScrollingPictureMovesItsTextureBySpeedTimesFrameTimeAndKeepsItsSize) {
  Canvas* canvas = CreateCanvas(*engine, "Canvas");
  GameObject* back = CreateUiObject(*engine, "Backdrop", canvas->transform());
  auto* picture = back->AddComponent<RawImage>();
  picture->uvRect = {0, 0, 4, 2};
  auto* scroller = back->AddComponent<ScrollerUI>();
  scroller->picture = picture;
  scroller->xSpeed = 0.1f;
  scroller->ySpeed = -0.05f;
  StepFrames(1);  // the first Update runs here
  const Rect start = picture->uvRect;
  StepSeconds(2);
  EXPECT_NEAR(picture->uvRect.x - start.x, 0.2f, 1e-3f);
  EXPECT_NEAR(picture->uvRect.y - start.y, -0.1f, 1e-3f);
  EXPECT_EQ(picture->uvRect.width, 4);
  EXPECT_EQ(picture->uvRect.height, 2);
}

}  // namespace
}  // namespace ws
