/*
 * Settles the session as lost as soon as the screen is shown, then plays the sound and pop-in and
 * leaves after a wait.
 */
#include "minigames/minigame_lose_ui.h"

#include "core/game_manager.h"
#include "minigames/minigame_session.h"
#include "platform/media/audio_source.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_transform.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void MinigameLoseUI::OnEnable() {
  // End(false) is refused after either result, and won() tells them apart: an earlier win hides
  // this screen, an earlier loss lets it play.
  if (MinigameSession* session = Session.get(); session && !session->End(false) && session->won()) {
    gameObject()->SetActive(false);
    return;
  }
  Sequence sequence = DOSequence(this);
  sequence.AppendCallback([this] {
    GameManager* game = GameManager::Instance;
    if (game && game->SFXOn && LoseSound) LoseSound->Play();
    if (RectTransform* panel = LoseRectTransform.get()) DOScale(panel, Vector3(1, 1, 1), kPopInSeconds).SetEase(ease);
  });
  // The callback starts the pop-in outside this sequence, so its 1 s is not added to the 1.3 s.
  sequence.AppendInterval(kSecondsToExit);
  sequence.OnComplete([this] {
    if (MinigameSession* session = Session.get())
      session->Exit(false);
    else if (GameManager* game = GameManager::Instance)
      game->Exit(false);
  });
}

}  // namespace ws
