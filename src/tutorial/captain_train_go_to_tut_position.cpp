/*
 * Locks the buttons and sends the captain's agent to the station's tutorial position, then waits
 * for it to arrive.
 */
#include "tutorial/captain_train_go_to_tut_position.h"

#include "platform/path/path_agent.h"
#include "station/station_manager.h"
#include "tutorial/train_conductor.h"
#include "tutorial/tutorial_manager.h"

namespace ws {

void CaptainTrainGoToTutPosition::OnStart() {
  if (TutorialManager* tutorial = TutorialManager::Instance) tutorial->DisableButtons();
  StationManager* station = StationManager::Instance;
  if (PathAgent* agent = Conductor ? Conductor->AI.get() : nullptr; agent && station)
    agent->destination = station->CaptainTutPosition;
}

TaskStatus CaptainTrainGoToTutPosition::OnUpdate() {
  PathAgent* agent = Conductor ? Conductor->AI.get() : nullptr;
  // A missing conductor or agent counts as arrived, so the sequence is not held up.
  return !agent || agent->reachedDestination() ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace ws
