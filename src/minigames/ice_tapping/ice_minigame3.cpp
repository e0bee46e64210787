/*
 * Runs the round from three sides: the button's handlers raise the bar and drive the effects,
 * Update counts the time down, and EndMinigame settles the result. The countdown needs both
 * StartTimer and a finished tutorial, while taps do not check either. Running out of time ends the
 * round here as a loss.
 */
#include "minigames/ice_tapping/ice_minigame3.h"

#include <string>

#include "core/game_manager.h"
#include "minigames/kit/countdown.h"
#include "minigames/minigame_session.h"
#include "minigames/ice_tapping/progress_bar.h"
#include "platform/media/audio_source.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/tween/tween_transform.h"
#include "platform/ui/ui_text.h"

namespace ws {

namespace {

// Without a GameManager the tutorial counts as done, so the countdown is not held up by a hand
// that nothing could dismiss.
bool TutorialDone() {
  GameManager* game = GameManager::Instance;
  return !game || game->IceMinigame3TutDone;
}

}  // namespace

void IceMinigame3::OnAwake() {
  _currentTime = static_cast<float>(StartSeconds);
  // Shows the full time at once, since Update does not touch the clock until the round runs.
  if (Text* text = TimeText.get()) text->text = std::to_string(StartSeconds);
}

void IceMinigame3::Start() {
  if (isDuplicate()) return;
  if (!TutorialDone()) {
    if (GameObject* hand = HandTut.get()) hand->SetActive(true);
  }
}

void IceMinigame3::SetTutorialDone() {
  GameManager* game = GameManager::Instance;
  if (!game || game->IceMinigame3TutDone) return;
  if (GameObject* hand = HandTut.get()) hand->SetActive(false);
  game->IceMinigame3TutDone = true;
}

void IceMinigame3::UpdateProgressBar() {
  GameManager* game = GameManager::Instance;
  if (game && game->SFXOn && MixerSound) MixerSound->Play();
  if (ws::ProgressBar* bar = ProgressBar.get()) bar->IncreaseProgress(ClickRate * ProgressIncreaseAmount);
  if (FloatingText) {
    Transform* spawn = FloatingTextSpawnPos.get();
    Transform* at = spawn ? spawn : transform();
    // The text joins the spawn point's parent, so it belongs to the minigame's scene.
    Instantiate(*FloatingText, at->position(), at->parent());
  }
}

void IceMinigame3::PlayMixerAnimation() {
  if (Animator* animator = MixerAnimator.get()) animator->SetTrigger(_startShakeMixer);
  _punch.Kill(true);  // overlapping punches would walk the mixer off its place
  _punch = DOPunchPosition(transform(), {0, -0.1f, 0}, kPunchSeconds, kPunchVibrato, kPunchElasticity);
}

void IceMinigame3::StopMixerAnimation() {
  if (Animator* animator = MixerAnimator.get()) animator->SetTrigger(_stopShakeMixer);
}

void IceMinigame3::Update() {
  if (!StartTimer || !TutorialDone()) return;
  // CountDown returns false once the time is used up.
  if (!CountDown(_currentTime, StartSeconds, TimerImage.get(), TimeText.get())) EndMinigame(false);
}

// Also true when the session was ended by something other than this controller.
bool IceMinigame3::ended() const { return _ended || (Session && Session->ended()); }

void IceMinigame3::EndMinigame(bool win) {
  StartTimer = false;
  if (_ended) return;
  // The session may refuse the end; then no screen shows and _ended stays false, but the countdown
  // has already been stopped above.
  if (MinigameSession* session = Session.get(); session && !session->End(win)) return;
  _ended = true;
  if (GameObject* screen = (win ? VictoryText : LoseImage).get()) screen->SetActive(true);
}

}  // namespace ws
