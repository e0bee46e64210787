#include "services/ad_overlay_view.h"

#include <string>

#include "platform/objects/game_object.h"
#include "platform/services/advertising.h"
#include "platform/ui/ui_text.h"

namespace ws {

void AdOverlayView::Close() {
  if (auto* local = LocalAdvertising::Of(Advertising::Current())) local->Close();
}

void AdOverlayView::LateUpdate() {
  auto* local = LocalAdvertising::Of(Advertising::Current());
  const bool showing = local && local->overlay().showing;
  if (Panel && Panel->activeSelf() != showing) Panel->SetActive(showing);
  if (!showing) return;
  const auto& o = local->overlay();
  if (Countdown) Countdown->SetKey("ads.countdown", {std::to_string(static_cast<int>(o.secondsLeft + 0.999f))});
  if (CloseButton && CloseButton->activeSelf() != o.closable) CloseButton->SetActive(o.closable);
}

}  // namespace ws
