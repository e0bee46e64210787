/*
 * Plays the captain's jump, shows his bubble after a wait and runs until ShowDialogue is set on
 * the conductor. The end of the task locks the camera, hides the bubble and returns him to idle.
 */
#include "tutorial/captain_train_open_hand_canvas.h"

#include "camera_ui/camera_system.h"
#include "platform/media/animator.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tween.h"
#include "tutorial/train_conductor.h"
#include "tutorial/tutorial_steps.h"

namespace ws {

CaptainTrainOpenHandCanvas::CaptainTrainOpenHandCanvas()
    : _jumpHash(Animator::StringToHash("Jump")), _idleHash(Animator::StringToHash("Idle")) {}

void CaptainTrainOpenHandCanvas::OnStart() {
  TrainConductor* conductor = Conductor;
  if (!conductor) return;
  // A local copy, like the conductor pointer, so that the callbacks capture values and do not
  // reach back into this task.
  const int jump = _jumpHash;
  // The bubble shows after the wait even if the task has moved on by then.
  DOSequence(conductor->gameObject())
      .AppendCallback([conductor, jump] {
        if (Animator* animator = conductor->ConductorAnimator.get()) animator->SetTrigger(jump);
      })
      .AppendInterval(WaitTime)
      .AppendCallback([conductor] {
        if (GameObject* bubble = conductor->CanvasConductor.get()) bubble->SetActive(true);
      });
}

TaskStatus CaptainTrainOpenHandCanvas::OnUpdate() {
  return !Conductor || Conductor->ShowDialogue ? TaskStatus::Success : TaskStatus::Running;
}

void CaptainTrainOpenHandCanvas::OnEnd() {
  SetCameraCanMove(false);
  if (!Conductor) return;
  // The flag is used up here; left set, it would end another run of this task at its first update.
  Conductor->ShowDialogue = false;
  if (GameObject* bubble = Conductor->CanvasConductor.get()) bubble->SetActive(false);
  if (Animator* animator = Conductor->ConductorAnimator.get()) animator->SetTrigger(_idleHash);
}

}  // namespace ws
