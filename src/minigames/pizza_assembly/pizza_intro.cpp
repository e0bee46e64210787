/*
 * One delayed call plays the stars and then starts the game, unless launcher is null.
 */
#include "minigames/pizza_assembly/pizza_intro.h"

#include "minigames/pizza_assembly/start_pizza_minigame.h"

namespace ws {

void PizzaIntro::Start() {
  Invoke("StartTimer", kStartDelay, [this] {
    if (!launcher) return;
    launcher->PlayParticle();
    launcher->StartTimer();
  });
}

}  // namespace ws
