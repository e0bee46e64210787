#include "minigames/pizza_assembly/start_pizza_minigame.h"

#include "core/game_manager.h"
#include "minigames/pizza_assembly/pizza.h"
#include "platform/media/audio_source.h"
#include "platform/objects/game_object.h"

namespace ws {

void StartPizzaMinigame::PlayParticle() {
  GameManager* game = GameManager::Instance;
  if (game && game->SFXOn && StartSound) StartSound->Play();
  if (GameObject* stars = StarsParticle.get()) stars->SetActive(true);
}

void StartPizzaMinigame::StartTimer() {
  if (Pizza* pizza = PizzaMinigame.get()) pizza->StartTimer = true;
  GameManager* game = GameManager::Instance;
  if (game && !game->PizzaMinigame1TutDone) {
    if (GameObject* hand = HandTutorial.get()) hand->SetActive(true);
  }
}

}  // namespace ws
