/*
 * Looks for a clock once, at start, and writes its remaining time into the text every frame while
 * the clock is finite.
 */
#include "minigames/timer_hud_manager.h"

#include <cmath>

#include <fmt/format.h>

#include "minigames/time_manager.h"
#include "platform/base/log.h"
#include "platform/objects/engine.h"
#include "platform/ui/ui_text.h"

namespace ws {

std::string TimerHUDManager::FormatTime(float seconds) {
  // Rounding up keeps 0:01 showing until no time is left; 75.2 becomes 76, shown as 1:16.
  const int s = static_cast<int>(std::ceil(seconds));
  return fmt::format("{0}:{1:02}", s / 60, s % 60);
}

void TimerHUDManager::Start() {
  _timeManager = FindObjectOfType<TimeManager>();
  if (!_timeManager) Log::Error("Timer display '{}': no countdown clock in the loaded scenes", name());
}

void TimerHUDManager::Update() {
  TimeManager* clock = _timeManager.get();
  if (!clock || !clock->IsFinite) return;
  if (Text* text = TimerText.get()) text->text = FormatTime(clock->TimeRemaining);
}

}  // namespace ws
