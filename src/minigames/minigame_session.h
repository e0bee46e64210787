// MinigameSession: the phase of one minigame scene and the one way its visit ends.
//
// A minigame states its phase: Begin when its clock starts (intro → running), End when it is
// won or lost. The first end stands: a later End, or a Begin after the end (a launcher whose
// slide completes after a win during the intro), changes nothing and answers false. The result
// screens (UIVictory, MinigameLoseUI) and the leave control (UnloadShopScene) end the visit
// through Exit, which calls GameManager::Exit once, with the first result: a leave pressed while
// a result screen shows ends the visit with that screen's result, and the screen's own exit
// 1.3 s later finds the visit already over.
#pragma once

#include <cstdint>

#include "platform/objects/component.h"

namespace ws {

enum class MinigamePhase : uint8_t { Intro, Running, Won, Lost };

class MinigameSession : public Component {
 public:
  MinigamePhase phase() const { return _phase; }
  bool ended() const { return _phase == MinigamePhase::Won || _phase == MinigamePhase::Lost; }
  bool won() const { return _phase == MinigamePhase::Won; }
  /// GameManager::Exit has been called for this visit.
  bool exited() const { return _exited; }

  /// The minigame's clock starts: intro → running. False, with nothing changed, once ended.
  bool Begin();
  /// The minigame is won or lost; true for the first end only.
  bool End(bool win);
  /// Ends the visit with the first result (or with `win` when nothing has ended it yet), once.
  void Exit(bool win);

 private:
  MinigamePhase _phase = MinigamePhase::Intro;
  bool _exited = false;
};

}  // namespace ws
