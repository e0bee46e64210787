// TimeManager: a countdown clock that any minigame scene may carry. The one way to set it is
// the static OnSetTime event, which every enabled clock receives. The fields are for reading;
// only the clock writes them.
#pragma once

#include <cstdint>

#include "platform/base/event.h"
#include "platform/objects/component.h"

namespace ws {

class TimeManager : public Component {
 public:
  /// The clock is counting down.
  bool IsFinite = false;
  /// The last time set, seconds.
  float TotalTime = 0;
  /// Seconds left, never below 0.
  float TimeRemaining = 0;
  /// The countdown has reached 0; a new time does not clear it.
  bool IsOver = false;
  /// Sets every enabled clock: (seconds, whether it counts down).
  static inline Event<int32_t, bool> OnSetTime;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetTime(int32_t time, bool finite);
  Event<int32_t, bool>::Subscription _onSetTime;
};

}  // namespace ws
