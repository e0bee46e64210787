// A simulated notch is drawn over the edges that have an inset, and only there.
#include <gtest/gtest.h>

#include "app/notch.h"
#include "support/engine_fixture.h"

namespace ws::app {
namespace {

using NotchTest = ws::testing::EngineTest;

TEST_F(NotchTest, EachEdgeWithAnInsetGetsOneBlackCutOutWithinIt) {
  Screen& screen = engine->Get<Screen>();
  screen.SetSize(1280, 720);
  DrawList list;
  EmitNotches(screen, list);
  EXPECT_TRUE(list.items.empty()) << "no insets, no notch";

  screen.SetSafeAreaInsets({.left = 60, .top = 0, .right = 0, .bottom = 24});
  EmitNotches(screen, list);
  ASSERT_EQ(list.items.size(), 2u);
  const Rect left = list.items[0].rect, bottom = list.items[1].rect;
  EXPECT_EQ(list.items[0].color, Color::black());
  EXPECT_EQ(left.xMax(), 60);
  EXPECT_GT(left.y, 0);
  EXPECT_LT(left.yMax(), 720);
  EXPECT_EQ(bottom.yMax(), 24);
  EXPECT_GT(bottom.x, 0);
  EXPECT_LT(bottom.xMax(), 1280);
}

}  // namespace
}  // namespace ws::app
