/*
 * Pulses the button and then loads a scene: one tween grows it to AnimationScale, its completion
 * starts a second back to scale 1, and only when that ends does the load begin. The load is a
 * coroutine that copies progress into the bar and text once a frame until the operation is done.
 * LoadScene takes neither the pulse nor the overlay and loads by name instead of build index.
 */
#include "shops/button_animation.h"

#include <fmt/format.h>

#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/scene.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_text.h"

namespace ws {

void ButtonAnimation::LoadScene() { gameObject()->engine().LoadSceneAsync(LevelName, LoadSceneMode::Single); }

void ButtonAnimation::PlayButtonAnimation(int sceneIndex) {
  DOScale(transform(), AnimationScale, Duration).SetEase(AnimationEase).OnComplete([this, sceneIndex] {
    DOScale(transform(), Vector3{1, 1, 1}, Duration).SetEase(AnimationBackEase).OnComplete([this, sceneIndex] {
      LoadLevel(sceneIndex);
    });
  });
}

void ButtonAnimation::LoadLevel(int sceneIndex) { StartRoutine(LoadAsynchronously(sceneIndex)); }

std::string ButtonAnimation::PercentText(float x) { return fmt::format("{}%", x * 100.0f); }

Routine ButtonAnimation::LoadAsynchronously(int sceneIndex) {
  std::shared_ptr<AsyncOperation> operation = gameObject()->engine().LoadSceneAsync(sceneIndex, LoadSceneMode::Single);
  if (GameObject* overlay = loadingScreen.get()) overlay->SetActive(true);
  while (!operation->isDone()) {
    // A progress of 0.45 fills half the bar, and anything from 0.9 up shows as full.
    const float x = Mathf::Clamp01(operation->progress() / 0.9f);
    if (Slider* bar = slider.get()) bar->SetValue(x);
    if (Text* text = progressText.get()) text->text = PercentText(x);
    co_await NextFrame();
  }
}

}  // namespace ws
