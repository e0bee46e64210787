// The station grid scanned from the scene's colliders, by layer and by tag.
#include "platform/path/path_grid.h"
#include "platform/physics/collider2d.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

using PathCollidersTest = testing::EngineTest;

TEST_F(PathCollidersTest, ScanBlocksCellsUnderObstacleLayerAndTagCollidersWithClearance) {
  GameObject* fountain = nullptr;
  LoadScene("Station", [&fountain](Engine& e, Scene&) {
    auto* grid = e.CreateObject("Grid")->AddComponent<PathGrid>();
    grid->width = 10;
    grid->height = 10;
    grid->cellSize = 1;
    grid->center = {5, 5};
    grid->obstacleLayers = 1u << 8;
    grid->obstacleTag = "Decoration";
    grid->clearance = 0.5f;
    auto place = [&e](const char* name, Vector3 at, int layer, const char* tag) {
      GameObject* g = e.CreateObject(name);
      g->transform()->SetPosition(at);
      g->layer = layer;
      g->tag = tag;
      return g;
    };
    fountain = place("Fountain", {5, 5, 0}, 8, "Untagged");  // 2 × 2, cells 4-5 (3-6 with clearance)
    fountain->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    place("Bench", {1.5f, 8.5f, 0}, 0, "Decoration")->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    place("Customer", {8.5f, 1.5f, 0}, 0, "Untagged")->AddComponent<BoxCollider2D>();
    // Turned a quarter, its offset (1, 0) puts the box at (7.5, 3.5), not (8.5, 2.5).
    GameObject* kiosk = place("Kiosk", {7.5f, 2.5f, 0}, 8, "Untagged");
    kiosk->transform()->SetEulerZ(90);
    kiosk->AddComponent<BoxCollider2D>()->SetOffset({1, 0});
  });
  PathGrid* grid = PathGrid::Instance;
  ASSERT_NE(grid, nullptr);
  grid->Scan();
  const GridGraph& g = grid->graph();
  EXPECT_FALSE(g.IsWalkable(GridCell{5, 5}));
  EXPECT_FALSE(g.IsWalkable(GridCell{3, 3}));  // clearance
  EXPECT_TRUE(g.IsWalkable(GridCell{2, 5}));
  EXPECT_FALSE(g.IsWalkable(GridCell{1, 8}));  // by tag
  EXPECT_FALSE(g.IsWalkable(GridCell{6, 2}));  // the turned kiosk
  EXPECT_TRUE(g.IsWalkable(GridCell{8, 1}));   // neither layer nor tag; and not where an unturned kiosk would be

  fountain->transform()->SetPosition({5, -20, 0});  // moved off the grid, then a rescan
  grid->Scan();
  EXPECT_TRUE(g.IsWalkable(GridCell{5, 5}));
  EXPECT_FALSE(g.IsWalkable(GridCell{1, 8}));
}

}  // namespace
}  // namespace ws
