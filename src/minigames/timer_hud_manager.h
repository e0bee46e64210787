// TimerHUDManager: shows the scene's countdown clock as minutes and seconds ("1:16").
#pragma once

#include <string>

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Text;
class TimeManager;

class TimerHUDManager : public Component {
 public:
  Ref<Text> TimerText;

  /// Whole seconds rounded up, as minutes, a colon and two-digit seconds ("0:05").
  static std::string FormatTime(float seconds);

  void Start() override;
  void Update() override;

 private:
  /// The first active clock of the loaded scenes, found at start.
  Ref<TimeManager> _timeManager;
};

}  // namespace ws
