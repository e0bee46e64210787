/*
 * Shows the overlay, starts the first dialogue and slides its panel in, waits for stage 1, then
 * puts both away.
 */
#include "tutorial/captain_train_open_tut.h"

#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_steps.h"

namespace ws {

void CaptainTrainOpenTut::OnStart() {
  ShowTutorialCanvas(true);
  StartTutorialDialogue(&TutorialManager::FirstTutorialDialogue);
  SlideDialogue(true);
}

TaskStatus CaptainTrainOpenTut::OnUpdate() { return UntilTutorialLevel(1); }

void CaptainTrainOpenTut::OnEnd() {
  SlideDialogue(false);
  ShowTutorialCanvas(false);
}

}  // namespace ws
