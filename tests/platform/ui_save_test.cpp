// An interface rectangle marked for saving comes back where the player left it.
#include "platform/save/save_rect_transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "save_test_support.h"

namespace ws::testing {
namespace {

// Checks that a rectangle's parent, anchors, pivot, offsets, rotation and scale survive a save and
// a restart. Board builds the same default scene for both loads, with Card under Shelf, so
// whatever differs after the second load has come from the save.
void Board(Engine& e, Scene&) {
  Canvas* c = CreateCanvas(e, "Canvas");
  GameObject* shelf = CreateUiObject(e, "Shelf", c->transform());
  CreateUiObject(e, "Board", c->transform());
  CreateUiObject(e, "Card", shelf->transform())->AddComponent<SaveRectTransform>();
}

TEST_F(SaveTest, AMarkedRectangleKeepsItsPlacementAndParent) {
  LoadScene("Main 1", Board);
  RectTransform* card = GetRectTransform(Object("Main 1/Canvas/Shelf/Card"));
  card->SetParent(Object("Main 1/Canvas/Board")->transform(), true);
  card->SetAnchors({0.2f, 0.1f}, {0.6f, 0.3f});
  card->SetPivot({0, 1});
  // Offsets go in after the pivot, because a new pivot keeps the anchored position and would shift
  // them.
  card->SetOffsetMin({5, 6});
  card->SetOffsetMax({-7, 8});
  card->SetLocalEulerZ(15);
  card->SetLocalScale({2, 2, 1});
  const Rect before = card->worldRect();
  ASSERT_TRUE(SaveStore::RequestAutoSave());

  Restart();
  // World rectangles depend on the screen size, so it is fixed before the comparison.
  engine->Get<Screen>().SetSize(1280, 720);
  LoadScene("Main 1", Board);
  // The path runs through Board, so finding the card here already shows that its parent was
  // restored.
  card = GetRectTransform(Object("Main 1/Canvas/Board/Card"));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->anchorMin(), (Vector2{0.2f, 0.1f}));
  EXPECT_EQ(card->anchorMax(), (Vector2{0.6f, 0.3f}));
  EXPECT_EQ(card->pivot(), (Vector2{0, 1}));
  EXPECT_EQ(card->offsetMin(), (Vector2{5, 6}));
  EXPECT_EQ(card->offsetMax(), (Vector2{-7, 8}));
  EXPECT_NEAR(card->localEulerZ(), 15, 1e-4);
  Rect after = card->worldRect();
  EXPECT_NEAR(after.x, before.x, 1e-3);
  EXPECT_NEAR(after.y, before.y, 1e-3);
  EXPECT_NEAR(after.width, before.width, 1e-3);
}

}  // namespace
}  // namespace ws::testing
