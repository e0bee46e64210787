// AdOverlayView: mirrors the local advertising service's overlay — an opaque screen, marked as
// an advertisement, shown while one runs, with its countdown and, once the service allows it,
// its close control: "Skip" while a rewarded one still runs (no reward then), "Close" after.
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
  Text* CloseLabel = nullptr;
  /// Shown over a rewarded advertisement: the reward needs it watched to the end.
  GameObject* RewardNotice = nullptr;

  /// Bound to the close control.
  void Close();
  void LateUpdate() override;
};

}  // namespace ws
