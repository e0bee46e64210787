/*
 * Runs the second dialogue until stage 3 with the camera locked.
 */
#include "tutorial/captain_train_third_tut.h"

#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_steps.h"

namespace ws {

void CaptainTrainThirdTut::OnStart() {
  SetCameraCanMove(false);
  ShowTutorialCanvas(true);
  SlideDialogue(true);
  StartTutorialDialogue(&TutorialManager::SecondTutorialDialogue);
}

TaskStatus CaptainTrainThirdTut::OnUpdate() { return UntilTutorialLevel(3); }

void CaptainTrainThirdTut::OnEnd() {
  SlideDialogue(false);
  // DialogueManager::EndDialogue frees the camera, so it is locked again here.
  SetCameraCanMove(false);
}

}  // namespace ws
