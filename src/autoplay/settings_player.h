// SettingsPlayer: between trains, now and then, the bot opens the settings panel, flips the
// sound-effects or the music switch and closes the panel again; then it checks that the
// settings file holds what the switch now shows.
#pragma once

#include <string>

#include "platform/base/random.h"

namespace ws {

class Engine;
class GameObject;
struct AutoplayReport;

class SettingsPlayer {
 public:
  /// Chance, after each train, that the bot goes to the settings.
  static constexpr double kVisitShare = 0.5;

  SettingsPlayer(Engine& engine, uint32_t seed) : engine_(engine), random_(seed) {}
  /// `idle`: nothing else asks for the bot's hands; `open`: the button that opens the panel;
  /// `panel`: the settings panel when it is shown. True when it fed a tap or waits for the
  /// panel; a broken promise of the settings file goes to `report`.
  bool Act(bool idle, int trainsCompleted, GameObject* open, GameObject* panel, AutoplayReport& report);
  int toggles() const { return toggles_; }

 private:
  enum class Step { None, Opening, Flipped };
  Engine& engine_;
  SeededRandom random_;
  Step step_ = Step::None;
  int visitedAfter_ = 0;  // trains completed at the last visit (or decision not to)
  int waited_ = 0;        // frames waited for the panel
  std::string key_;       // "SFX" or "BGM": the switch flipped
  int toggles_ = 0;
};

}  // namespace ws
