// HireConfirm: the panel that asks before gems are spent on a hire, as the decorations' confirm
// panel does. A hire card points it at itself; its confirm button hires.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;
class PompetsItemUI;

class HireConfirm : public Component {
 public:
  /// The card being confirmed (set when its button is tapped).
  Ref<PompetsItemUI> Card;
  /// The hire panel, closed once the shop is hired.
  Ref<GameObject> HirePanel;

  /// The card's button: asks about `card`, unless its shop is already hired.
  void Ask(PompetsItemUI* card);
  /// The confirm button: hires the shop of the card, then closes (and closes the hire panel
  /// on success; on a failure the card has opened the not-enough-gems popup). True when hired.
  bool Confirm();
};

}  // namespace ws
