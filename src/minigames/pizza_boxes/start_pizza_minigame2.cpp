/*
 * Slides the panel in and then switches on the controller's clock.
 */
#include "minigames/pizza_boxes/start_pizza_minigame2.h"

#include "minigames/launcher_slide.h"
#include "minigames/minigame_session.h"
#include "minigames/pizza_boxes/pizza2.h"

namespace ws {

void StartPizzaMinigame2::Start() {
  LauncherSlide::Play(*this, UIRect.get(), ease, 0, true, [this] { StartTimer(); });
}

void StartPizzaMinigame2::StartTimer() {
  Pizza2* pizza = PizzaMinigame.get();
  if (!pizza) return;
  // A session that refuses to begin leaves the clock off; without a session the clock starts
  // anyway.
  if (MinigameSession* session = pizza->Session.get(); session && !session->Begin()) return;
  pizza->StartTimer = true;
}

}  // namespace ws
