#include "tutorial/tutorial_manager.h"

namespace ws {

void TutorialManager::OnAwake() {
  // WIRE7: saved TutorialDone
}

}  // namespace ws
