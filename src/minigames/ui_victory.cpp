#include "minigames/ui_victory.h"

#include "core/game_manager.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"
#include "platform/tween_transform.h"

namespace ws {

void UIVictory::OnEnable() {
  Sequence sequence = DOSequence(this);
  sequence.AppendCallback([this] {
    GameManager* game = GameManager::Instance;
    if (game && game->SFXOn && AudioFeedback) AudioFeedback->Play();
    if (RectTransform* panel = WinRectTransform.get()) DOScale(panel, Vector3(1, 1, 1), kPopInSeconds).SetEase(ease);
    if (GameObject* particle = VictoryParticle.get()) particle->SetActive(true);
  });
  sequence.AppendInterval(kSecondsToExit);
  sequence.OnComplete([] {
    if (GameManager* game = GameManager::Instance) game->Exit(true);
  });
}

}  // namespace ws
