/*
 * Sends the captain to the boarding point and, once his agent has arrived, hands the tutorial on
 * in OnEnd: his sprite goes, the train level rises, the call panel opens and CaptainTutFinished is
 * set.
 */
#include "tutorial/captain_train_eighth_tut.h"

#include "core/game_manager.h"
#include "customers/customer_steps.h"
#include "platform/objects/engine.h"
#include "platform/path/path_agent.h"
#include "station/station_manager.h"
#include "tutorial/train_conductor.h"
#include "tutorial/tutorial_manager.h"

namespace ws {

void CaptainTrainEighthTut::OnStart() {
  if (PathAgent* agent = Conductor ? Conductor->AI.get() : nullptr) agent->destination = BoardingPoint();
}

TaskStatus CaptainTrainEighthTut::OnUpdate() {
  PathAgent* agent = Conductor ? Conductor->AI.get() : nullptr;
  // Without a conductor or an agent the walk counts as done, so the tutorial goes on.
  return !agent || agent->reachedDestination() ? TaskStatus::Success : TaskStatus::Running;
}

void CaptainTrainEighthTut::OnEnd() {
  // Only a return that happened finishes the captain's part, not his removal from the scene.
  if (status() != TaskStatus::Success) return;
  if (ConductorSprite) ConductorSprite->SetActive(false);
  if (GameManager* game = GameManager::Instance) game->TrainLevel += 1;
  if (StationManager* station = StationManager::Instance)
    if (GameObject* panel = station->StationTutorialCanvas.get()) panel->SetActive(true);
  if (TutorialManager* tutorial = TutorialManager::Instance) tutorial->CaptainTutFinished = true;
  // Destroys the object that carries this tree, hence the last step; the delay is half a second.
  if (tree()) Destroy(tree()->gameObject(), kGoneAfter);
}

}  // namespace ws
