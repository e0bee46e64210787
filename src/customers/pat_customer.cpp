/*
 * Runs the contest between decay and pats. Pats raise the progress as they arrive, while Update
 * takes off the decay, scales the bar and tests for the win, and does so only while
 * StartPatCounter is set and nothing has been won. A win pays the coins and clears
 * StartPatCounter, which PatDesireAction takes as the end of its window.
 */
#include "customers/pat_customer.h"

#include <algorithm>

#include "core/game_manager.h"
#include "minigames/ice_tapping/progress_bar.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/objects/engine.h"
#include "platform/path/path_agent.h"

namespace ws {

namespace {
constexpr int32_t kPatReward = 50;
}  // namespace

float PatCustomer::Clamped(float progress) const { return std::clamp(progress, MinProgress, MaxProgress); }

void PatCustomer::Update() {
  if (_hasWon || !StartPatCounter) return;
  _currentProgress = Clamped(_currentProgress - DecreaseRate * Time::deltaTime());
  if (ws::ProgressBar* progress = ProgressBar.get()) {
    Transform* bar = progress->transform();
    const Vector3 scale = bar->localScale();
    const float range = MaxProgress - MinProgress;
    // The fill is the progress as a share of its range: 0.5 between 0 and 1 gives half height. An
    // empty range gives 0 instead of a division by zero.
    const float fill = range != 0 ? std::clamp((_currentProgress - MinProgress) / range, 0.f, 1.f) : 0.f;
    bar->SetLocalScale({scale.x, fill, scale.z});
  }
  if (_currentProgress >= WinThreshold) Win();
}

void PatCustomer::UpdateProgressBar() {
  if (AI) AI->canMove = false;
  if (CustomerAnimator) CustomerAnimator->SetTrigger("Pat");
  GameManager* game = GameManager::Instance;
  if (game && game->SFXOn) {
    if (AudioSource* tap = game->SFXCanvasAudio.get()) tap->Play();
  }
  // With the defaults a pat adds 1 * 0.05 and the decay takes 0.15 a second, so it takes more than
  // three pats a second to gain ground.
  _currentProgress = Clamped(_currentProgress + ClickRate * ProgressIncreaseAmount);
}

void PatCustomer::IncreaseProgress(float amount) { _currentProgress = Clamped(_currentProgress + amount); }

void PatCustomer::Win() {
  // Nothing resets this, so a customer pays once even if a later window sets StartPatCounter
  // again.
  _hasWon = true;
  if (WinParticle) WinParticle->Play();
  if (CustomerAnimator) CustomerAnimator->SetTrigger("ReturnToMove");
  GameManager* game = GameManager::Instance;
  if (game && game->SFXOn && RewardSound) RewardSound->Play();
  DropCoinReward(kPatReward);
  StartPatCounter = false;
}

}  // namespace ws
