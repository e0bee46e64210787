// The platform services in the station: the advertising components, the advertisement screen,
// the sign-in and the connectivity check.
#include "scenes/interface_parts.h"

#include "platform/media/sprite.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/services/build_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "services/ad_overlay_view.h"
#include "services/ads_initializer.h"
#include "services/games_service_sign_in.h"
#include "services/internet_checker.h"
#include "services/interstitial_ad.h"
#include "services/rewarded_ads_button.h"
#include "ui_kit/kit.h"

namespace ws::scenes::interface_parts {

using namespace kit;

// Builds the overlay once and gives the view pointers to the parts it drives. The view sits on the
// canvas object while the panel is a child of it, so hiding the panel leaves the view's own object
// active.
void BuildAdvertisement(Engine& e) {
  // Sorting order 100 puts this above the tutorial's talk canvas, which uses 40.
  Canvas* canvas = CreateCanvas(e, "AdCanvas", 100);
  auto* view = canvas->gameObject()->AddComponent<AdOverlayView>();
  RectTransform* area = Fill(SafeArea(canvas), "Advertisement");
  // Opaque, and reaching past the safe area to every edge: an advertisement covers the game.
  Image* back = Backdrop(area, {.name = "Back", .sprite = Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(24, 28, 44))});
  back->rectTransform()->SetOffsetMin({-4096, -4096});
  back->rectTransform()->SetOffsetMax({4096, 4096});
  Picture(area, {.name = "Picture", .position = {0, 90}, .size = {200, 200}, .sprite = Sprites::Get("ad")});
  Label(area, {.name = "Sign", .anchor = kTopLeft, .position = {30, -30}, .size = {420, 50}, .text = Key("ads.label"),
               .fontSize = 30, .color = Color::Rgb(250, 214, 60), .bold = true, .alignment = TextAnchor::MiddleLeft});
  view->Countdown = Label(area, {.name = "Countdown", .position = {0, -70}, .size = {800, 60}, .text = Key("ads.label"),
                                 .fontSize = 40, .color = kCream});
  // The view gets this line as an object, while the countdown is handed over as a Text; the
  // wording of the notice is set here.
  view->RewardNotice = Label(area, {.name = "RewardNotice", .position = {0, -130}, .size = {800, 44},
                                    .text = Key("ads.reward_notice"), .fontSize = 26, .color = kCream})
                           ->gameObject();
  ButtonParts close = MakeButton(area, {.name = "Close", .anchor = kTopRight, .position = {-30, -30}, .size = {200, 70},
                                        .label = Key("ads.close"), .style = ButtonStyle::Red});
  // The raw capture needs the view to live as long as the button; the view sits on the canvas that
  // holds it.
  close.button->onClick.Subscribe([view] { view->Close(); });
  view->Panel = area->gameObject();
  view->CloseButton = close.back->gameObject();
  view->CloseLabel = close.label;
  // Hidden last, and through the panel rather than the canvas, so the advertisement starts out of
  // sight.
  area->gameObject()->SetActive(false);
}

// The three advertising components share one object. The initializer holds pointers to the other
// two, so a replacement for either must be assigned to it again.
void BuildServices(Engine& e) {
  GameObject* ads = e.CreateObject("Advertising");
  auto* init = ads->AddComponent<AdsInitializer>();
  // Read from the build settings, so switching between test and real advertisements needs no
  // change here.
  init->_testMode = BuildSettings::AdsTestMode();
  init->rewardedButton = ads->AddComponent<RewardedAdsButton>();
  init->interstitialAd = ads->AddComponent<InterstitialAd>();
  e.CreateObject("GamesServiceSignIn")->AddComponent<GamesServiceSignIn>();
  e.CreateObject("InternetChecker")->AddComponent<InternetChecker>();
}

}  // namespace ws::scenes::interface_parts
