/*
 * Gives the shared launcher slide its panel on each enable and passes the slide's completion to
 * the controller's Begin, if a controller is set.
 */
#include "minigames/pineapple_removal/start_pizza_minigame3.h"

#include "minigames/launcher_slide.h"
#include "minigames/pineapple_removal/pizza_minigame3.h"

namespace ws {

void StartPizzaMinigame3::OnEnable() {
  LauncherSlide::Play(*this, UIRect.get(), ease, 0, true, [this] { StartTimer(); });
}

void StartPizzaMinigame3::StartTimer() {
  if (PizzaMinigame3* controller = PizzaMinigame.get()) controller->Begin();
}

}  // namespace ws
