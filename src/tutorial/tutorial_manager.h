// TutorialManager: the captain tutorial's progress. Its done flag gates ticket regeneration,
// the station interface, the station's reset and several hints.
#pragma once

#include "platform/singleton.h"

namespace ws {

class TutorialManager : public Singleton<TutorialManager> {
 public:
  /// The tutorial has been completed; never goes back to false. Saved.
  bool TutorialDone = false;

 protected:
  void OnAwake() override;
};

}  // namespace ws
