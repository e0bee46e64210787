// ButtonAnimation: a menu button that pulses, then loads a scene of the build list while an
// overlay shows the load's progress.
#pragma once

#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"

namespace ws {

class AsyncOperation;
class GameObject;
class Slider;
class Text;

class ButtonAnimation : public Component {
 public:
  /// The loading overlay shown while the scene loads.
  Ref<GameObject> loadingScreen;
  Ref<Slider> slider;
  Ref<Text> progressText;
  /// The scale the button grows to.
  Vector3 AnimationScale{1.2f, 1.2f, 1.2f};
  /// Seconds of each half of the pulse.
  float Duration = 0.2f;
  Ease AnimationEase = Ease::InSine;
  Ease AnimationBackEase = Ease::InSine;
  /// The scene LoadScene() loads.
  std::string LevelName;

  /// Controls.
  void LoadScene();
  void PlayButtonAnimation(int sceneIndex);
  void LoadLevel(int sceneIndex);

  /// The percentage shown for a load at `progress`: progress / 0.9 clamped to [0, 1], × 100,
  /// in the shortest plain form ("50%", "100%", "44.44444%").
  static std::string PercentText(float x);

 private:
  Routine LoadAsynchronously(int sceneIndex);
};

}  // namespace ws
