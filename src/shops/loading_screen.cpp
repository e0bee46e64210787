/*
 * Runs two coroutines in turn: LoadStation waits, starts the load and holds back the scene switch,
 * then ShowProgress fills the bar and releases the switch. The operation is kept in a member
 * because both use it.
 */
#include "shops/loading_screen.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/scene.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_text.h"

namespace ws {

void LoadingScreen::Start() { StartRoutine(LoadStation()); }

std::string LoadingScreen::PercentText(float shown) {
  // nearbyint follows the default rounding mode: halves go to the even neighbour.
  return fmt::format("{}%", static_cast<long>(std::nearbyint(static_cast<double>(shown) * 100.0)));
}

void LoadingScreen::Display(float shown) {
  if (Slider* bar = progressBar.get()) bar->SetValue(shown);
  if (Text* text = progressText.get()) text->text = PercentText(shown);
}

Routine LoadingScreen::LoadStation() {
  co_await WaitSeconds(loadingDelay);
  loadingOperation = gameObject()->engine().LoadSceneAsync(kStationScene, LoadSceneMode::Single);
  // If this were not held back, a quick load could replace this scene before the bar had filled.
  loadingOperation->allowSceneActivation = false;
  StartRoutine(ShowProgress());
}

Routine LoadingScreen::ShowProgress() {
  float target = 0;
  float shown = 0;
  while (loadingOperation->progress() < 0.9f && !loadingOperation->isDone()) {
    target = loadingOperation->progress();
    // The bar may pass the target by less than one step: with steps of 0.05 and a progress of 0.12
    // it stops at 0.15.
    while (shown < target) {
      shown += smoothness;
      Display(shown);
      co_await NextFrame();
    }
    co_await NextFrame();
  }
  target = 1;
  while (shown < target) {
    shown += smoothness;
    Display(shown);
    co_await NextFrame();
  }
  loadingOperation->allowSceneActivation = true;
}

}  // namespace ws
