// Out of tickets, the bot asks the popup's advertisement for one once per showing of the
// popup: a popup closed and opened again at once, after an advertisement it skipped, is a new
// showing, not the old one (else it waits half an hour for the next ticket to grow back).
#include "autoplay/ad_player.h"
#include "autoplay/autoplay_bot.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

class AutoplayTicketAds : public testing::EngineTest {
 protected:
  // The popup's shape as the station builds it: Panel / Actions / WatchForTicket.
  GameObject* BuildPopup() {
    GameObject* popup = nullptr;
    LoadScene("Station", [&](Engine& e, Scene&) {
      Canvas* canvas = CreateCanvas(e, "Interface");
      popup = CreateUiObject(e, "NoEnoughTicketsPopup", canvas->transform());
      GameObject* panel = CreateUiObject(e, "Panel", popup->transform());
      GameObject* actions = CreateUiObject(e, "Actions", panel->transform());
      GameObject* watch = CreateUiObject(e, "WatchForTicket", actions->transform());
      GetRectTransform(watch)->SetSizeDelta({200, 80});
      watch->AddComponent<Button>();
    });
    return popup;
  }
};

TEST_F(AutoplayTicketAds, EachShowingOfThePopupGetsOneAskEvenWhenItReopensAtOnce) {
  GameObject* popup = BuildPopup();
  ASSERT_NE(popup, nullptr);
  AdPlayer ads(*engine, 1);
  AutoplayReport report;
  EXPECT_TRUE(ads.OfferTicket(*popup)) << "a first showing is asked";
  StepFrames(1);
  ads.Observe(report);
  EXPECT_FALSE(ads.OfferTicket(*popup)) << "the same showing is not asked twice";
  // Closed and opened again two frames later, as the bot does after a skipped advertisement.
  popup->SetActive(false);
  StepFrames(1);
  ads.Observe(report);
  popup->SetActive(true);
  StepFrames(1);
  ads.Observe(report);
  EXPECT_TRUE(ads.OfferTicket(*popup)) << "a new showing is asked again";
}

}  // namespace
}  // namespace ws
