/*
 * Polls the advertising service once per frame and copies its overlay state onto the widgets,
 * keeping no state of its own. When the current service is not a LocalAdvertising, the panel is
 * hidden and Close does nothing.
 */
#include "services/ad_overlay_view.h"

#include <string>

#include "platform/objects/game_object.h"
#include "platform/services/advertising.h"
#include "platform/ui/ui_text.h"

namespace ws {
namespace {

void Show(GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void AdOverlayView::Close() {
  if (auto* local = dynamic_cast<LocalAdvertising*>(&Advertising::Current())) local->Close();
}

void AdOverlayView::LateUpdate() {
  auto* local = dynamic_cast<LocalAdvertising*>(&Advertising::Current());
  const bool showing = local && local->overlay().showing;
  Show(Panel, showing);
  if (!showing) return;
  const auto& o = local->overlay();
  const bool running = o.secondsLeft > 0;
  if (Countdown) {
    // Adding 0.999 before truncating rounds up: 4.2 s left shows 5, and 0.3 s still shows 1.
    if (running)
      Countdown->SetKey("ads.countdown", {std::to_string(static_cast<int>(o.secondsLeft + 0.999f))});
    else
      Countdown->SetKey(o.testMode ? "ads.test_label" : "ads.label");
  }
  Show(CloseButton, o.closable);
  if (CloseLabel) CloseLabel->SetKey(o.rewarded && running ? "ads.skip" : "ads.close");
  Show(RewardNotice, o.rewarded);
}

}  // namespace ws
