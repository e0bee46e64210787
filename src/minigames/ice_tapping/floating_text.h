// FloatingText: the small text one tap sends up from the mixer. It rises 5 world units over a
// second while it fades out in 0.7 s, then removes itself.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"

namespace ws {

class Text;

class FloatingText : public Component {
 public:
  /// The world-space text; its words come from the template.
  Ref<Text> FloatingNumber;
  /// Ease of the rise.
  Ease ease = kDefaultEase;

  static constexpr float kRise = 5;  ///< world units
  static constexpr float kRiseSeconds = 1;
  static constexpr float kFadeSeconds = 0.7f;

  void Start() override;
};

}  // namespace ws
