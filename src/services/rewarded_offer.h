// RewardedOffer: a panel's rewarded-advertisement control (the summary's double, the
// out-of-tickets popup's ticket), usable again each time the panel opens, with an
// advertisement asked for so that a tap finds one ready. A control left unusable by a skipped
// advertisement would otherwise stay so for every later train.
#pragma once

#include "platform/base/event.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Button;
class PopupWindow;

class RewardedOffer : public Component {
 public:
  Ref<Button> Control;
  /// Shrinks away once the reward is paid (the out-of-tickets popup: a ticket is there now).
  Ref<PopupWindow> CloseWhenPaid;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Event<>::Subscription paid_;
};

}  // namespace ws
