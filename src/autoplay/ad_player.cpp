/*
 * Follows the local service's advertisement overlay and taps its close control when the bot means
 * to end it. Observe compares each look with the last one: when an overlay appears it decides
 * whether to skip a rewarded one, and when that goes it counts how it ended. Act relies on that
 * decision, so Observe has to run before it in a frame. OfferTicket starts a rewarded one from the
 * ticket popup.
 */
#include "autoplay/ad_player.h"

#include "autoplay/autoplay_bot.h"
#include "platform/input/input.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/services/advertising.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "services/ad_overlay_view.h"

namespace ws {
namespace {

const LocalAdvertising::Overlay* Overlay() {
  auto* local = LocalAdvertising::Of(Advertising::Current());
  return local && local->overlay().showing ? &local->overlay() : nullptr;
}

}  // namespace

void AdPlayer::Observe(AutoplayReport& report) {
  const LocalAdvertising::Overlay* o = Overlay();
  if (o && !showing_) {
    rewarded_ = o->rewarded;
    // Only a rewarded one uses up a random draw. With skipShare at 0.34 a draw of 0.2 skips and
    // 0.5 watches.
    skip_ = rewarded_ && random_.NextDouble() < skipShare;
    tapped_ = false;
    if (!rewarded_) ++report.interstitials_shown;
  } else if (!o && showing_ && rewarded_) {
    ++(tapped_ ? report.rewarded_skipped : report.rewarded_completed);
  }
  showing_ = o != nullptr;
  // A popup closed since the last offer is a new showing, however soon it opens again.
  if (const GameObject* popup = offerPopup_.get(); popup && !popup->activeInHierarchy()) offerTaken_ = false;
}

bool AdPlayer::Act() {
  const LocalAdvertising::Overlay* o = Overlay();
  if (!o) return false;
  if (!o->closable || (o->rewarded && !skip_)) return true;  // a watched rewarded one ends by itself
  if (!view_) view_ = engine_.FindObjectOfType<AdOverlayView>();
  AdOverlayView* view = view_.get();
  RectTransform* close = view ? GetRectTransform(view->CloseButton) : nullptr;
  if (!close || !view->CloseButton->activeInHierarchy()) return true;
  // A tap after the time has run out leaves tapped_ false, so Observe counts the advertisement as
  // completed.
  if (o->secondsLeft > 0) tapped_ = true;
  Input::current().Tap(close->worldRect().center());
  return true;
}

bool AdPlayer::OfferTicket(GameObject& popup) {
  offerPopup_ = &popup;
  Transform* watch = popup.transform()->Find("Panel");
  watch = watch ? watch->Find("Actions") : nullptr;
  watch = watch ? watch->Find("WatchForTicket") : nullptr;
  Button* button = watch ? watch->gameObject()->GetComponent<Button>() : nullptr;
  if (offerTaken_ || !button || !button->IsInteractable()) return false;
  offerTaken_ = true;
  Input::current().Tap(GetRectTransform(watch->gameObject())->worldRect().center());
  return true;
}

}  // namespace ws
