// AdOverlayView: mirrors the local advertising service's overlay — shown while an advertisement
// runs, with its countdown and, once the service allows it, its close (skip) control.
#pragma once

#include "platform/objects/component.h"

namespace ws {

class GameObject;
class Text;

class AdOverlayView final : public Component {
 public:
  GameObject* Panel = nullptr;
  Text* Countdown = nullptr;
  GameObject* CloseButton = nullptr;

  /// Bound to the close control.
  void Close();
  void LateUpdate() override;
};

}  // namespace ws
