/*
 * Feeds the captain's velocity to his animator each frame and answers two calls from elsewhere. A
 * tap on the bubble locks the camera and raises ShowDialogue, without starting the talk itself;
 * the reward drop spawns the objects and enters them in the tutorial's list.
 */
#include "tutorial/train_conductor.h"

#include "camera_ui/camera_system.h"
#include "core/game_manager.h"
#include "customers/customer.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/objects/engine.h"
#include "platform/path/path_agent.h"
#include "station/station_manager.h"
#include "tutorial/tutorial_manager.h"

namespace ws {

// The names are hashed once here, so that Update need not look up strings each frame.
TrainConductor::TrainConductor()
    : _horizontalHash(Animator::StringToHash("Horizontal")),
      _verticalHash(Animator::StringToHash("Vertical")),
      _speedHash(Animator::StringToHash("Speed")) {}

void TrainConductor::Update() {
  PathAgent* agent = AI.get();
  Animator* animator = ConductorAnimator.get();
  if (!agent || !animator) return;
  const WalkFeed feed = WalkFeedFor(agent->velocity());
  animator->SetFloat(_verticalHash, feed.Vertical);
  animator->SetFloat(_horizontalHash, feed.Horizontal);
  animator->SetFloat(_speedHash, feed.Speed);
}

void TrainConductor::OpenTutorialCanvas() {
  if (GameManager* game = GameManager::Instance; game && game->SFXOn)
    if (AudioSource* sound = ButtonSound.get()) sound->Play();
  if (CameraSystem* camera = CameraSystem::Instance) camera->CameraCanMove = false;
  ShowDialogue = true;
}

void TrainConductor::InstantiateFirstRewards() {
  TutorialManager* tutorial = TutorialManager::Instance;
  const Vector3 at = transform()->position();
  for (size_t i = 0; i < TutorialRewards.size(); ++i) {
    // An empty slot is skipped but keeps its index: slot 0 lands at (0, −5) from the captain, slot
    // 2 at (4, −7), even if slot 1 is empty.
    if (!TutorialRewards[i]) continue;
    const float n = static_cast<float>(i);
    GameObject* reward = Instantiate(*TutorialRewards[i], at + Vector3{2 * n, -5 - n, 0});
    // Without this entry RewardTutorial::Collect would take the reward for one already collected.
    if (tutorial) tutorial->FirstRewards.emplace_back(reward);
  }
  if (StationManager* station = StationManager::Instance)
    if (GameObject* panel = station->StationTutorialCanvas.get()) panel->SetActive(false);
}

}  // namespace ws
