/*
 * Button presses reach CheckPizza, which compares the pressed kind with the box last reported by
 * the check zone, while Update runs the countdown and looks for the win. A right answer goes
 * through CloseAndStep to MoveRight, whose finished tween counts the box off. A wrong answer, the
 * end of the time and the last box all lead to EndMinigame.
 */
#include "minigames/pizza_boxes/pizza2.h"

#include <cmath>
#include <string>

#include "core/game_manager.h"
#include "minigames/kit/countdown.h"
#include "minigames/minigame_session.h"
#include "minigames/pizza_boxes/pizza_ingredient2.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {

void Pizza2::Awake() {
  if (Text* text = TimeText.get()) text->text = std::to_string(StartSeconds);
  _currentTime = static_cast<float>(StartSeconds);
}

// A collider without a PizzaIngredient2 clears the reference, and a press then only plays its
// sound.
void Pizza2::CheckZoneStay(Collider2D& other) { Pizza2ToCheck = other.gameObject()->GetComponent<PizzaIngredient2>(); }

void Pizza2::CheckPizza(int32_t pizzaType) {
  GameManager* game = GameManager::Instance;
  if (game && game->SFXOn && game->SFXCanvasAudio) game->SFXCanvasAudio->Play();
  PizzaIngredient2* box = Pizza2ToCheck.get();
  if (!box) return;
  if (pizzaType != static_cast<int32_t>(box->PizzaScatola2Type)) {
    EndMinigame(false);
    return;
  }
  if (ParticleSystem* stars = StarsParticle.get()) stars->Play();
  StartRoutine(CloseAndStep(box));
}

Routine Pizza2::CloseAndStep(Ref<PizzaIngredient2> box) {
  if (PizzaIngredient2* b = box.get()) b->CloseBox();
  co_await _pause;
  MoveRight();
}

void Pizza2::MoveRight() {
  // A call during a step is dropped, so it neither moves the belt nor counts a box.
  if (!_canMoveHor) return;
  _canMoveHor = false;
  DOMoveX(transform(), transform()->position().x + MoveX, kStepSeconds).SetEase(ease).OnComplete([this] {
    _canMoveHor = true;
    TotPizza2ToCheck -= 1;
  });
}

void Pizza2::Update() {
  if (!StartTimer) return;
  // Time is checked before the boxes, so running out in the same frame as the last box loses.
  if (!CountDown(_currentTime, StartSeconds, TimerImage.get(), TimeText.get())) {
    EndMinigame(false);
    return;
  }
  if (TotPizza2ToCheck <= 0) EndMinigame(true);
}

void Pizza2::EndMinigame(bool win) {
  if (MinigameSession* session = Session.get(); session && !session->End(win)) return;
  StartTimer = false;
  if (GameObject* arrow = ArrowImage.get()) arrow->SetActive(false);
  if (GameObject* screen = (win ? VictoryText : LoseImage).get()) screen->SetActive(true);
}

}  // namespace ws
