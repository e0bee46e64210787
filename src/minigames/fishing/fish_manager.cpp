/*
 * Keeps the countdown and the single end of the fishing game. Update runs only while StartTimer is
 * set, and it ends the game as a loss when time is up or StopTimeCounter is set. Wins come from
 * outside through EndMinigame, which asks the session before showing a screen.
 */
#include "minigames/fishing/fish_manager.h"

#include <cmath>
#include <string>

#include "core/game_manager.h"
#include "minigames/minigame_session.h"
#include "platform/media/audio_source.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {

namespace {
// 0.2 s left reads 1, and a small overshoot such as -0.01 reads 0.
std::string Seconds(float s) { return std::to_string(static_cast<int>(std::ceil(s))); }
}  // namespace

void FishManager::Awake() {
  if (Instance && Instance != this) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
  // The pond's sound follows the sound-effects switch, not the music one.
  GameManager* game = GameManager::Instance;
  if (game && game->SFXOn && FishBGM) FishBGM->Play();
}

void FishManager::OnDestroy() {
  // A duplicate being destroyed must not clear the live controller's pointer.
  if (Instance == this) Instance = nullptr;
}

void FishManager::Start() {
  if (Text* text = TimerText.get()) text->text = Seconds(StartSeconds);
  _currentTime = StartSeconds;
}

void FishManager::Update() {
  if (!StartTimer) return;
  if (_currentTime <= 0 || StopTimeCounter) {
    EndMinigame(false);
    return;
  }
  _currentTime -= Time::deltaTime();
  if (Image* timer = TimerImage.get()) timer->fillAmount = StartSeconds > 0 ? _currentTime / StartSeconds : 0;
  if (Text* text = TimerText.get()) text->text = Seconds(_currentTime);
}

void FishManager::EndMinigame(bool win) {
  StartTimer = false;
  if (_ended) return;
  // A refusal by the session leaves _ended false and shows no screen, so a later call can still
  // end the game.
  if (MinigameSession* session = Session.get(); session && !session->End(win)) return;
  _ended = true;
  if (GameObject* screen = (win ? VictoryText : LoseImage).get()) screen->SetActive(true);
}

}  // namespace ws
