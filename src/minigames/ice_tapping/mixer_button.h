// MixerButton: the ice-tapping mixer's button, which acts on the press of a finger and on its
// release (a Button acts only on a whole tap).
#pragma once

#include "platform/base/event.h"
#include "platform/objects/component.h"

namespace ws {

class MixerButton : public Component {
 public:
  Event<> onPressed;
  Event<> onReleased;

  bool OnPointerDown(PointerEventData& e) override;
  bool OnPointerUp(PointerEventData& e) override;
};

}  // namespace ws
