/*
 * Runs whenever the screen's object is enabled: it settles the result with the session, then
 * celebrates and leaves after a pause.
 */
#include "minigames/ui_victory.h"

#include "core/game_manager.h"
#include "minigames/minigame_session.h"
#include "platform/media/audio_source.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_transform.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void UIVictory::OnEnable() {
  // When End(true) is refused, the screen stays only if the session was already won; otherwise it
  // hides before any sound or exit is scheduled.
  if (MinigameSession* session = Session.get(); session && !session->End(true) && !session->won()) {
    gameObject()->SetActive(false);
    return;
  }
  Sequence sequence = DOSequence(this);
  sequence.AppendCallback([this] {
    GameManager* game = GameManager::Instance;
    if (game && game->SFXOn && AudioFeedback) AudioFeedback->Play();
    // The pop-in is not part of the sequence, so the exit comes 1.3 - 0.8 = 0.5 s after it ends.
    if (RectTransform* panel = WinRectTransform.get()) DOScale(panel, Vector3(1, 1, 1), kPopInSeconds).SetEase(ease);
    if (GameObject* particle = VictoryParticle.get()) particle->SetActive(true);
  });
  sequence.AppendInterval(kSecondsToExit);
  sequence.OnComplete([this] {
    if (MinigameSession* session = Session.get())
      session->Exit(true);
    else if (GameManager* game = GameManager::Instance)
      game->Exit(true);
  });
}

}  // namespace ws
