// ProgressBar: a bar that drains by itself and fills with taps; its object's vertical scale
// shows the progress. Reaching WinThreshold wins the ice-tapping minigame, after which the bar
// no longer changes. A customer that wants to be patted carries one too, disabled: there the
// customer drives only its scale.
#pragma once

#include "platform/objects/component.h"

namespace ws {

class ProgressBar : public Component {
 public:
  float MinProgress = 0;
  float MaxProgress = 1;
  float WinThreshold = 0.9f;

 private:
  float _currentProgress = 0;

 public:
  /// Drain per second.
  float DecreaseRate = 0.15f;

 private:
  bool _hasWon = false;

 public:
  /// Adds `amount`, within [MinProgress, MaxProgress].
  void IncreaseProgress(float amount);

  float currentProgress() const { return _currentProgress; }
  bool hasWon() const { return _hasWon; }
  /// (progress − MinProgress) / (MaxProgress − MinProgress), within [0, 1].
  float Fraction() const;

  void Update() override;
};

}  // namespace ws
