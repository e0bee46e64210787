// PopupWindow: a panel that grows in each time it is shown and shrinks away on its close
// control. The shrink leaves the panel's object active at scale 0; whoever closes it hides it
// once it has shrunk (OnShrunk), so the next showing grows in again. A panel hidden some other
// way (a collect, a purchase) is put back to scale 0 too, so that it also grows in next time.
#pragma once

#include "platform/base/event.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace ws {

class RectTransform;

class PopupWindow : public Component {
 public:
  static constexpr float kSeconds = 0.5f;

  Ease ease = kDefaultEase;
  /// The panel that grows and shrinks.
  Ref<RectTransform> rect;
  /// Raised when a shrink started by CloseUI has reached scale 0.
  Event<> OnShrunk;

  /// Bound to the close control.
  void CloseUI();
  /// Growing in or shrinking away now.
  bool animating() const { return tween_.IsPlaying(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ScaleTo(float scale, bool closing);
  Tween tween_;
};

}  // namespace ws
