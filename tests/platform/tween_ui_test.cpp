// Tweens of interface elements: the launcher's slide, fades, the hand hint and the rod's shake.
#include <cmath>

#include "platform/tween/tween_ui.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Tweens anchored positions, fades and shakes on elements under one canvas and checks them at set
// frames. The constructor loads the scene first, then sets the screen to 1280 by 720 and makes the
// canvas that every Element is parented to. Steps use the default frame of 1/60 s, so 30 frames
// are half a second.
class TweenUiTest : public testing::EngineTest {
 protected:
  TweenUiTest() {
    LoadScene("Main", [](Engine&, Scene&) {});
    engine->Get<Screen>().SetSize(1280, 720);
    canvas = CreateCanvas(*engine, "Canvas");
  }
  RectTransform* Element(const char* name, Vector2 at) {
    RectTransform* r = GetRectTransform(CreateUiObject(*engine, name, canvas->transform()));
    r->SetAnchoredPosition(at);
    return r;
  }
  Canvas* canvas = nullptr;
};

TEST_F(TweenUiTest, LauncherSlidesInThenRestsASecondBeforeTheStart) {
  RectTransform* panel = Element("UIRect", {25, -800});
  bool started = false;
  Sequence s = DOSequence(panel->gameObject());
  s.Append(DOAnchorPosY(panel, 0, 1)).AppendInterval(1).OnComplete([&] { started = true; });
  StepFrames(30);
  // Out-quad has covered 0.75 of the way, leaving a quarter of the 800 units.
  EXPECT_NEAR(panel->anchoredPosition().y, -800 * 0.25f, 1e-3f);  // out-quad at half time
  StepFrames(30);
  EXPECT_EQ(panel->anchoredPosition(), Vector2(25, 0));
  // The panel has arrived, but the one-second interval holds completion back for 60 more frames.
  EXPECT_FALSE(started);
  StepFrames(60);
  EXPECT_TRUE(started);
}

TEST_F(TweenUiTest, FadesReachCanvasGroupsImagesAndTexts) {
  RectTransform* piece = Element("Piece", {});
  auto* group = piece->gameObject()->AddComponent<CanvasGroup>();
  auto* image = Element("Hand", {})->gameObject()->AddComponent<Image>();
  auto* text = Element("Floating", {})->gameObject()->AddComponent<Text>();
  image->color = Color{1, 0.5f, 0.25f, 1};
  DOFade(group, 0, 0.3f).OnComplete([piece] { piece->gameObject()->SetActive(false); });
  DOFade(image, 0.25f, 0.5f).SetEase(Ease::Linear);
  DOFade(text, 0, 0.7f);
  // Half of the image's 30 frames and 15 of the group's 18, so both are still fading.
  StepFrames(15);
  EXPECT_NEAR(image->color.a, 1 - 0.75f * 0.5f, 1e-5f);
  EXPECT_GT(group->alpha, 0);
  EXPECT_LT(group->alpha, 1);
  StepFrames(3);
  // The fade ends at 0.3 s, frame 18, and its completion hides the piece in that same frame.
  EXPECT_EQ(group->alpha, 0);
  EXPECT_FALSE(piece->gameObject()->activeSelf());
  StepFrames(30);
  // A fade changes alpha and leaves the other channels as they were.
  EXPECT_EQ(image->color, (Color{1, 0.5f, 0.25f, 0.25f}));
  EXPECT_EQ(text->color.a, 0);
}

TEST_F(TweenUiTest, EndlessHandHintRestartsFromItsStartUntilKilled) {
  RectTransform* hand = Element("Hand", {0, 0});
  Tween hint = DOAnchorPos(hand, {100, -260}, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
  StepFrames(45);  // one and a half loops
  EXPECT_NEAR(hand->anchoredPosition().x, 50, 1e-3f);
  // Killed without completing, so the hand stays at 50 and does not jump to 100.
  hint.Kill();
  StepFrames(30);
  EXPECT_NEAR(hand->anchoredPosition().x, 50, 1e-3f);
  EXPECT_FALSE(hint.IsPlaying());
}

TEST_F(TweenUiTest, RodShakeCompletedByKillIsBackAtRestBeforeTheNextOne) {
  RectTransform* rod = Element("Canna", {30, 40});
  Tween shake = DOShakeAnchorPos(rod, 0.5f, 4, 12, 90, false, true);
  StepFrames(10);
  const Vector2 d = rod->anchoredPosition() - Vector2(30, 40);
  EXPECT_GT(d.magnitude(), 0.0f);
  EXPECT_LE(std::fabs(d.x), 4.0f);
  EXPECT_LE(std::fabs(d.y), 4.0f);
  // Completing puts the rod back at rest. The next shake takes its rest from the current position,
  // so starting it from an offset would shift the rod for good.
  shake.Kill(true);
  EXPECT_EQ(rod->anchoredPosition(), Vector2(30, 40));
  shake = DOShakeAnchorPos(rod, 0.5f, 4, 12, 90, false, true);
  StepFrames(30);
  EXPECT_FALSE(shake.IsPlaying());
  EXPECT_EQ(rod->anchoredPosition(), Vector2(30, 40));
}

TEST_F(TweenUiTest, PunchOfAnAnchoredPositionReturnsToRest) {
  RectTransform* button = Element("Button", {10, 10});
  DOPunchAnchorPos(button, {0, 20}, 0.25f);
  StepFrames(3);
  EXPECT_GT(button->anchoredPosition().y, 10);
  // 15 frames in all make up the 0.25 s, after which the position is exactly the original.
  StepFrames(12);
  EXPECT_EQ(button->anchoredPosition(), Vector2(10, 10));
}

}  // namespace
}  // namespace ws
