// LidToggle: the mixer's control. Each tap opens a closed lid or closes an open one, with the
// shared interface sound, and the control says what its next tap will do.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class IceMinigame2;
class Text;

class LidToggle : public Component {
 public:
  Ref<IceMinigame2> Mixer;
  Ref<Text> Label;

  bool open() const { return _open; }
  /// The control's tap.
  void Toggle();

  void Start() override;

 private:
  void Say();
  bool _open = false;
};

}  // namespace ws
