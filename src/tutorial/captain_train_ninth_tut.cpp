/*
 * Does its work in OnStart alone: raises the train level by one, shows the call panel and the
 * developer popup, and skips each step whose manager is absent.
 */
#include "tutorial/captain_train_ninth_tut.h"

#include "core/game_manager.h"
#include "platform/objects/game_object.h"
#include "station/station_manager.h"
#include "tutorial/tutorial_manager.h"

namespace ws {

void CaptainTrainNinthTut::OnStart() {
  if (GameManager* game = GameManager::Instance) game->TrainLevel += 1;
  if (StationManager* station = StationManager::Instance)
    if (GameObject* panel = station->StationTutorialCanvas.get()) panel->SetActive(true);
  if (TutorialManager* tutorial = TutorialManager::Instance) tutorial->ShowDeveloperPopup();
}

}  // namespace ws
