// LoadingScreen: the loading scene's bar. Loads "Main 1" with the switch held back and shows a
// progress that only climbs, by exactly `smoothness` a frame, so even an instant load shows
// every step (twenty of 5 % by default) before the station replaces this scene.
#pragma once

#include <memory>
#include <string>

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class AsyncOperation;
class Slider;
class Text;

class LoadingScreen : public Component {
 public:
  static constexpr const char* kStationScene = "Main 1";

  Ref<Slider> progressBar;
  Ref<Text> progressText;
  /// Seconds (scaled) before the load starts.
  float loadingDelay = 0.5f;
  /// How far the shown progress advances per frame.
  float smoothness = 0.05f;
  std::shared_ptr<AsyncOperation> loadingOperation;

  void Start() override;

  /// "p × 100 rounded half to even" followed by "%".
  static std::string PercentText(float shown);

 private:
  Routine LoadStation();
  Routine ShowProgress();
  void Display(float shown);
};

}  // namespace ws
