/*
 * Small operations for the captain's stage tasks, each reaching its manager through Instance. When
 * the manager or object is absent, the actions do nothing and the stage wait keeps running.
 */
#include "tutorial/tutorial_steps.h"

#include "camera_ui/camera_system.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tween_ui.h"
#include "platform/ui/rect_transform.h"
#include "tutorial/dialogue_manager.h"
#include "tutorial/tutorial_manager.h"

namespace ws {

TaskStatus UntilTutorialLevel(int level) {
  const TutorialManager* tutorial = TutorialManager::Instance;
  // The test is for equality: a task waiting for 3 runs on at 2 and also at 4, so the stage must
  // not pass a number before its task has seen it.
  return tutorial && tutorial->CurrentTutorialLevel == level ? TaskStatus::Success : TaskStatus::Running;
}

void ShowTutorialCanvas(bool shown) {
  if (TutorialManager* tutorial = TutorialManager::Instance)
    if (GameObject* canvas = tutorial->TutorialCanvas.get()) canvas->SetActive(shown);
}

void SlideDialogue(bool onScreen) {
  TutorialManager* tutorial = TutorialManager::Instance;
  RectTransform* panel = tutorial ? tutorial->DialogueCanvas.get() : nullptr;
  if (!panel) return;
  DOKill(panel->gameObject());  // a slide still under way gives way to the new one
  DOAnchorPos(panel, onScreen ? kDialogueShown : kDialogueHidden, onScreen ? kSlideInSeconds : kSlideOutSeconds);
}

// The caller passes a pointer to a member, such as &TutorialManager::SecondTutorialDialogue, which
// is resolved here on the live tutorial.
void StartTutorialDialogue(Dialogue TutorialManager::*dialogue) {
  TutorialManager* tutorial = TutorialManager::Instance;
  DialogueManager* talk = DialogueManager::Instance;
  if (tutorial && talk) talk->StartDialogue3(tutorial->*dialogue);
}

void SetCameraCanMove(bool canMove) {
  if (CameraSystem* camera = CameraSystem::Instance) camera->CameraCanMove = canMove;
}

}  // namespace ws
