/*
 * Shows the overlay and panel before starting the fourth dialogue, waits for stage 7, then puts
 * both away.
 */
#include "tutorial/captain_train_seventh_tut.h"

#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_steps.h"

namespace ws {

void CaptainTrainSeventhTut::OnStart() {
  ShowTutorialCanvas(true);
  SlideDialogue(true);
  StartTutorialDialogue(&TutorialManager::FourthTutorialDialogue);
}

TaskStatus CaptainTrainSeventhTut::OnUpdate() { return UntilTutorialLevel(7); }

void CaptainTrainSeventhTut::OnEnd() {
  SlideDialogue(false);
  ShowTutorialCanvas(false);
}

}  // namespace ws
