// The shipped station's minimap: its picture is its own camera's view of the whole station, and
// a tap on it names, in the log, what stands at that point of the station.
#include "camera_ui/mini_map_click.h"
#include "platform/media/camera.h"
#include "platform/ui/ui_image.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

using MiniMapTest = testing::ShippedStationTest;

TEST_F(MiniMapTest, ATapOnTheMinimapNamesWhatStandsThere) {
  GameObject* map = At("MainCanvas/MiniMapFrame/MiniMap");
  ASSERT_NE(map, nullptr);
  Camera* cam = map->GetComponent<MiniMapClick>()->miniMapCam.get();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(map->GetComponent<RawImage>()->renderTarget, cam->targetTexture) << "it shows its camera's picture";
  ASSERT_TRUE(cam->targetTexture);

  const Vector3 spot{14, -6, 0};
  engine->Instantiate(*engine->FindTemplate("Customer Marco"), spot);
  StepFrames(1);
  const Vector3 where = cam->WorldToViewportPoint(engine->Find("Customer Marco(Clone)")->transform()->position());
  const Rect r = GetRectTransform(map)->worldRect();
  Input::current().Tap({r.x + where.x * r.width, r.y + where.y * r.height});
  StepFrames(3);
  EXPECT_TRUE(log.Contains("miniMapHit: Customer Marco(Clone)"));
}

}  // namespace
}  // namespace ws
