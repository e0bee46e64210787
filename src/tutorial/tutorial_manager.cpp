#include "tutorial/tutorial_manager.h"

namespace ws {

void TutorialManager::DeclareSaved(SaveSchema& schema) { schema.Field("TutorialDone", TutorialDone); }

}  // namespace ws
