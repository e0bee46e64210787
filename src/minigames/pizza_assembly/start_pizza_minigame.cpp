#include "minigames/pizza_assembly/start_pizza_minigame.h"

#include "core/game_manager.h"
#include "minigames/minigame_session.h"
#include "minigames/pizza_assembly/pizza.h"
#include "platform/media/audio_source.h"
#include "platform/objects/game_object.h"

namespace ws {

void StartPizzaMinigame::PlayParticle() {
  GameManager* game = GameManager::Instance;
  if (game && game->SFXOn && StartSound) StartSound->Play();
  if (GameObject* stars = StarsParticle.get()) stars->SetActive(true);
}

// A minigame already won during the intro (a quick tutorial) stays over: no clock, no hand.
void StartPizzaMinigame::StartTimer() {
  Pizza* pizza = PizzaMinigame.get();
  if (!pizza) return;
  if (MinigameSession* session = pizza->Session.get(); session && !session->Begin()) return;
  pizza->StartTimer = true;
  GameManager* game = GameManager::Instance;
  if (game && !game->PizzaMinigame1TutDone) {
    if (GameObject* hand = HandTutorial.get()) hand->SetActive(true);
  }
}

}  // namespace ws
