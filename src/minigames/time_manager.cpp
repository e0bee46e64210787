/*
 * Counts a set time down by frame time and, at 0, stops and marks the game as over. It stays idle
 * until an event sets a finite time.
 */
#include "minigames/time_manager.h"

#include "core/game_manager.h"
#include "platform/objects/engine.h"

namespace ws {

void TimeManager::Awake() {
  IsFinite = false;
  TimeRemaining = TotalTime;
}

void TimeManager::OnEnable() {
  _onSetTime = Event<int32_t, bool>::Subscription(OnSetTime, [this](int32_t time, bool finite) { SetTime(time, finite); });
}

void TimeManager::OnDisable() { _onSetTime.Reset(); }

void TimeManager::SetTime(int32_t time, bool finite) {
  IsFinite = finite;
  TotalTime = static_cast<float>(time);
  TimeRemaining = TotalTime;
}

void TimeManager::Update() {
  if (!IsFinite || IsOver) return;
  TimeRemaining -= Time::deltaTime();
  if (TimeRemaining <= 0) {
    // The last frame usually oversteps: 0.01 left minus 0.02 would leave -0.01.
    TimeRemaining = 0;
    IsOver = true;
    if (GameManager* game = GameManager::Instance) game->gameOver = true;
  }
}

}  // namespace ws
