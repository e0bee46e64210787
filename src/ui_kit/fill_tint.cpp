/*
 * Recolours the bound fill image on every LateUpdate from its current fill amount.
 */
#include "ui_kit/fill_tint.h"

#include <algorithm>

#include "platform/ui/ui_image.h"

namespace ws {

namespace {
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

Color FillTint::At(float amount) const {
  const float t = std::clamp(amount, 0.f, 1.f);
  // Each half is stretched to 0–1: 0.25 mixes Empty and Half evenly, 0.75 mixes Half and Full.
  return t < 0.5f ? Mix(Empty, Half, t * 2) : Mix(Half, Full, (t - 0.5f) * 2);
}

void FillTint::LateUpdate() {
  if (Image* fill = Fill.get()) fill->color = At(fill->fillAmount);
}

}  // namespace ws
