// FillTint: a bar's colour follows how full it is — green when full, yellow at half, red as it
// runs out — so a running-out patience is seen at a glance.
#pragma once

#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Image;

class FillTint : public Component {
 public:
  Ref<Image> Fill;
  Color Full = Color::Rgb(76, 175, 80);
  Color Half = Color::Rgb(255, 193, 7);
  Color Empty = Color::Rgb(229, 57, 53);

  /// The colour at a fill amount (0–1).
  Color At(float amount) const;
  void LateUpdate() override;
};

}  // namespace ws
