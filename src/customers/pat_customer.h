// PatCustomer: a customer that wants to be patted instead of visiting a shop. While its
// petting window is open the progress decays each frame and every pat raises it; reaching the
// threshold pays a fixed 50 coins.
#pragma once

#include "customers/customer.h"
#include "platform/objects/object.h"

namespace ws {

class ProgressBar;

class PatCustomer : public Customer {
 public:
  /// Lower bound of the pat progress.
  float MinProgress = 0;
  /// Upper bound of the pat progress.
  float MaxProgress = 1;
  /// Progress at which the petting succeeds.
  float WinThreshold = 0.9f;

 private:
  float _currentProgress = 0;

 public:
  /// Progress lost per second while petting is open.
  float DecreaseRate = 0.15f;
  /// The bar over the customer (the ice-tapping minigame's bar, disabled: its own drain and
  /// win never run); only the vertical scale of its object is driven here.
  Ref<ws::ProgressBar> ProgressBar;
  /// Multiplier of one pat.
  float ClickRate = 1;
  /// Progress one pat adds, times ClickRate.
  float ProgressIncreaseAmount = 0.05f;

 private:
  bool _hasWon = false;

 public:
  /// Petting is open; set and cleared by PatDesireAction, cleared on success.
  bool StartPatCounter = false;

  /// The pat control: stops the customer and adds one pat. The success test waits for the
  /// next frame tick, after that tick's decay.
  void UpdateProgressBar();
  /// Control: adds to the progress, within its bounds.
  void IncreaseProgress(float amount);

  float currentProgress() const { return _currentProgress; }
  bool hasWon() const { return _hasWon; }

  /// Replaces the customer's tick: a patting customer feeds no walk parameters.
  void Update() override;

 private:
  void Win();
  float Clamped(float progress) const;
};

}  // namespace ws
