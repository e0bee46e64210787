/*
 * Keeps the decoration menu's hint visible from the start of the task until it ends at stage 6;
 * without a tutorial manager or hint object nothing is switched.
 */
#include "tutorial/captain_train_sixth_tut.h"

#include "platform/objects/game_object.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_steps.h"

namespace ws {

namespace {
void ShowHint(bool shown) {
  if (TutorialManager* tutorial = TutorialManager::Instance)
    if (GameObject* hint = tutorial->OpenDecorationMenu.get()) hint->SetActive(shown);
}
}  // namespace

void CaptainTrainSixthTut::OnStart() { ShowHint(true); }

TaskStatus CaptainTrainSixthTut::OnUpdate() { return UntilTutorialLevel(6); }

void CaptainTrainSixthTut::OnEnd() { ShowHint(false); }

}  // namespace ws
