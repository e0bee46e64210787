// The shipped station reads well: no button's words lie over its picture, a card's covers leave
// its name readable, the station's name plate shows below the top bar, and a popup is drawn
// over everything else on the screen but the advertisement.
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_text.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

using LayoutTest = testing::ShippedStationTest;

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() - 0.01f && b.x < a.xMax() - 0.01f && a.y < b.yMax() - 0.01f && b.y < a.yMax() - 0.01f;
}
Rect RectOf(Transform* t) { return GetRectTransform(t->gameObject())->worldRect(); }

TEST_F(LayoutTest, NoButtonsWordsLieOverItsPicture) {
  int checked = 0;
  for (Button* b : engine->FindObjectsOfType<Button>(true)) {
    Transform* icon = b->transform()->Find("Icon");
    Transform* label = b->transform()->Find("Label");
    if (!icon || !label) continue;
    ++checked;
    EXPECT_FALSE(Overlap(RectOf(icon), RectOf(label))) << b->gameObject()->name;
  }
  EXPECT_GE(checked, 6) << "call a train, hire, decorate, collect, …";
}

TEST_F(LayoutTest, ACardsCoversLeaveItsNameReadable) {
  for (const char* card : {"PopupCanvas/Pizzeria Menu/Panel/Card 2", "PopupCanvas/HirePanel/Panel/Gelateria Card"}) {
    SCOPED_TRACE(card);
    Transform* c = At(card)->transform();
    c->parent()->parent()->gameObject()->SetActive(true);  // its panel, grown in as a player sees it
    SettlePanels();
    const Rect name = RectOf(c->Find("Name"));
    ASSERT_GT(name.width * name.height, 0);
    int covers = 0;
    for (const char* cover : {"Bought", "Locked", "NotAvailable"})
      if (Transform* t = c->Find(cover)) {
        ++covers;
        EXPECT_GT(RectOf(t).width, 0) << cover;
        EXPECT_FALSE(Overlap(RectOf(t), name)) << cover;
      }
    EXPECT_GE(covers, 1);
  }
}

TEST_F(LayoutTest, TheStationsNamePlateShowsBelowTheTopBar) {
  Text* plate = nullptr;
  for (auto& o : engine->objects())
    if (Text* t = o->GetComponent<Text>(); t && t->key() == "game.title") plate = t;
  ASSERT_NE(plate, nullptr);
  const Rect world = RectOf(plate->transform());
  const Vector3 top = Camera::main()->WorldToScreenPoint({world.center().x, world.yMax(), 0});
  EXPECT_LT(top.y, RectOf(At("MainCanvas/TopBar")->transform()).y) << "the plate's top is under the bar";
}

TEST_F(LayoutTest, APopupIsDrawnOverEverythingButTheAdvertisement) {
  engine->Instantiate(*engine->FindTemplate("Customer Marco"), {0, 0, 0});  // its bubble, made after the popups
  At("PopupCanvas/HirePanel")->SetActive(true);
  StepFrames(1);
  UiLayout& ui = engine->Get<UiLayout>();
  ui.Resolve();
  std::vector<std::string> after;
  bool seen = false;
  for (const UiCanvasDraw& c : ui.canvases()) {
    if (c.worldSpace) continue;  // drawn with the world, under every screen canvas
    const std::string name = c.canvas->gameObject()->name;
    if (seen) after.push_back(name);
    seen = seen || name == "PopupCanvas";
  }
  ASSERT_TRUE(seen);
  for (const std::string& name : after) EXPECT_EQ(name, "AdCanvas");
}

}  // namespace
}  // namespace ws
