/*
 * Shuffles the places, switches the first few on and counts them, then waits in Update until that
 * count reaches zero or the clock runs out. Awake prepares count and clock, the tween made in
 * Start leads to Begin, and Begin sets the flag that lets Update act. Both outcomes go through
 * EndMinigame, where the session can refuse a result.
 */
#include "minigames/pineapple_removal/pizza_minigame3.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/test_shuffle.h"
#include "minigames/kit/countdown.h"
#include "minigames/minigame_session.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_ui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {

void PizzaMinigame3::Awake() {
  if (Instance && Instance != this) {
    Destroy(this);
    return;
  }
  Instance = this;
  TestShuffle::Shuffle(Ananas);
  // The cap keeps the loop inside a shorter list. Empty references are skipped uncounted, so they
  // cannot hold up a win.
  const size_t shown = std::min(Ananas.size(), static_cast<size_t>(kShown));
  for (size_t i = 0; i < shown; ++i)
    if (GameObject* piece = Ananas[i].get()) {
      piece->SetActive(true);
      NumIngredients += 1;
    }
  if (Text* text = TimeText.get()) text->text = std::to_string(StartSeconds);
  _currentTime = static_cast<float>(StartSeconds);
}

void PizzaMinigame3::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PizzaMinigame3::Start() {
  Sequence sequence = DOSequence(this);
  // Either branch lasts 1 s, so Begin comes at 2 s even without a panel.
  if (RectTransform* panel = UIRect.get())
    sequence.Append(DOAnchorPosY(panel, 0, 1).SetEase(ease));
  else
    sequence.AppendInterval(1);
  sequence.AppendInterval(1);
  sequence.OnComplete([this] { Begin(); });
}

void PizzaMinigame3::Begin() {
  if (MinigameSession* session = Session.get(); session && !session->Begin()) return;
  StartTimer = true;
}

void PizzaMinigame3::Update() {
  if (!StartTimer) return;
  // Time is tested first: if it runs out in the frame that finds the count at zero, the game is
  // lost.
  if (!CountDown(_currentTime, StartSeconds, TimerImage.get(), TimeText.get())) {
    EndMinigame(false);
    return;
  }
  if (NumIngredients <= 0) EndMinigame(true);
}

void PizzaMinigame3::DecreaseTotalIngredients() { NumIngredients -= 1; }

void PizzaMinigame3::EndMinigame(bool win) {
  if (MinigameSession* session = Session.get(); session && !session->End(win)) return;
  StartTimer = false;
  if (GameObject* screen = (win ? VictoryText : LoseImage).get()) screen->SetActive(true);
}

}  // namespace ws
