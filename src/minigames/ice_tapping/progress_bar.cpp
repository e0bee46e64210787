/*
 * Drains the progress every frame, shows it as vertical scale and reports the win once.
 */
#include "minigames/ice_tapping/progress_bar.h"

#include <algorithm>

#include "minigames/ice_tapping/ice_minigame3.h"
#include "platform/objects/engine.h"
#include "platform/objects/transform.h"

namespace ws {

void ProgressBar::IncreaseProgress(float amount) {
  _currentProgress = std::clamp(_currentProgress + amount, MinProgress, MaxProgress);
}

float ProgressBar::Fraction() const {
  const float range = MaxProgress - MinProgress;
  // Equal bounds give an empty bar instead of a division by zero.
  return range != 0 ? std::clamp((_currentProgress - MinProgress) / range, 0.f, 1.f) : 0.f;
}

void ProgressBar::Update() {
  if (_hasWon) return;
  // The drain comes before the win check, so progress must still be at the threshold after losing
  // this frame's share.
  IncreaseProgress(-DecreaseRate * Time::deltaTime());
  const Vector3 scale = transform()->localScale();
  transform()->SetLocalScale({scale.x, Fraction(), scale.z});
  if (_currentProgress < WinThreshold) return;
  _hasWon = true;
  if (IceMinigame3* tapping = IceMinigame3::Instance) tapping->EndMinigame(true);
}

}  // namespace ws
