// The F3 overlay on the shipped station stays clear of the counters along the top and of the
// buttons along the bottom.
#include <gtest/gtest.h>

#include "app/debug_overlay.h"
#include "app/draw_list.h"
#include "platform/ui/rect_transform.h"
#include "support/shipped_station.h"

namespace ws::app {
namespace {

using DebugOverlayTest = ws::testing::ShippedStationTest;

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST_F(DebugOverlayTest, ThePanelLeavesTheCountersAndTheButtonsClear) {
  for (Vector2 size : {Vector2{1280, 720}, Vector2{1920, 1080}, Vector2{1024, 768}}) {
    SCOPED_TRACE(size.x);
    engine->Get<Screen>().SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    StepFrames(1);
    DebugOverlay overlay;
    overlay.visible = true;
    DrawList list;
    overlay.Emit(*engine, RenderStats{}, static_cast<int>(size.x), static_cast<int>(size.y), list);
    ASSERT_FALSE(list.items.empty());
    const Rect panel = list.items.front().rect;
    for (const char* part : {"MainCanvas/TopBar", "MainCanvas/IdlePurse", "MainCanvas/EmployeeButton"})
      EXPECT_FALSE(Overlap(panel, GetRectTransform(At(part))->worldRect())) << part;
  }
}

}  // namespace
}  // namespace ws::app
