// The screen the game is shown on: size in pixels (origin bottom-left, y up), pixel density,
// safe area and orientation. The front end writes it; tests set it; everyone else reads it.
#pragma once

#include "platform/base/math.h"
#include "platform/objects/engine.h"

namespace ws {

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown };

class Screen final : public Subsystem {
 public:
  explicit Screen(Engine&) {}
  int widthPx = 1280;
  int heightPx = 720;
  float dpiValue = 96;
  Rect safeAreaPx{0, 0, 1280, 720};
  ScreenOrientation orientationValue = ScreenOrientation::LandscapeLeft;

  /// Resizes; the safe area follows unless set afterwards.
  void SetSize(int w, int h) {
    widthPx = w;
    heightPx = h;
    safeAreaPx = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }

  // Static reads of the current engine's screen, in the spelling game code expects.
  static int width() { return Engine::Current()->Get<Screen>().widthPx; }
  static int height() { return Engine::Current()->Get<Screen>().heightPx; }
  static float dpi() { return Engine::Current()->Get<Screen>().dpiValue; }
  static Rect safeArea() { return Engine::Current()->Get<Screen>().safeAreaPx; }
  static ScreenOrientation orientation() { return Engine::Current()->Get<Screen>().orientationValue; }
};

}  // namespace ws
