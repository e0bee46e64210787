// CloseTouchScreenUI: a tap catcher, usually the full-screen layer behind a panel. A tap on the
// layer itself (not on the panel in front of it) runs OnTouch, and so does the Escape key (the
// phone's back key) while the catcher is shown. With several catchers shown, the key goes to
// the one shown last, as a tap would reach only the panel on top.
#pragma once

#include <cstdint>

#include "platform/base/event.h"
#include "platform/objects/component.h"

namespace ws {

class CloseTouchScreenUI : public Component {
 public:
  Event<> OnTouch;

  void OnEnable() override;
  void Update() override;
  bool OnPointerClick(PointerEventData& e) override;

 private:
  uint64_t shownOrder_ = 0;
};

}  // namespace ws
