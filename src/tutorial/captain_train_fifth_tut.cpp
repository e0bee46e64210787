/*
 * Runs the third dialogue with overlay and panel shown, waits for stage 5, then slides the panel
 * out before hiding the overlay.
 */
#include "tutorial/captain_train_fifth_tut.h"

#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_steps.h"

namespace ws {

void CaptainTrainFifthTut::OnStart() {
  StartTutorialDialogue(&TutorialManager::ThirdTutorialDialogue);
  ShowTutorialCanvas(true);
  SlideDialogue(true);
}

TaskStatus CaptainTrainFifthTut::OnUpdate() { return UntilTutorialLevel(5); }

void CaptainTrainFifthTut::OnEnd() {
  SlideDialogue(false);
  ShowTutorialCanvas(false);
}

}  // namespace ws
