// The screen the game is shown on: size in pixels (origin bottom-left, y up), pixel density,
// safe area and orientation. The front end writes it; tests set it; everyone else reads it.
#pragma once

#include <algorithm>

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

  /// Pixels along each edge that a notch or a rounded corner hides (a simulated notched screen).
  struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  /// Resizes; the safe area follows (the screen less its insets) unless set afterwards.
  void SetSize(int w, int h) {
    widthPx = w;
    heightPx = h;
    FitSafeArea();
  }
  /// Keeps these edges out of the safe area, now and after every resize.
  void SetSafeAreaInsets(Insets insets) {
    insets_ = insets;
    FitSafeArea();
  }
  Insets safeAreaInsets() const { return insets_; }

  // Static reads of the current engine's screen, in the spelling game code expects.
  static int width() { return Engine::Current()->Get<Screen>().widthPx; }
  static int height() { return Engine::Current()->Get<Screen>().heightPx; }
  static float dpi() { return Engine::Current()->Get<Screen>().dpiValue; }
  static Rect safeArea() { return Engine::Current()->Get<Screen>().safeAreaPx; }
  static ScreenOrientation orientation() { return Engine::Current()->Get<Screen>().orientationValue; }

 private:
  void FitSafeArea() {
    // Insets wider than the screen leave an empty safe area.
    const float l = static_cast<float>(insets_.left), b = static_cast<float>(insets_.bottom);
    const float w = std::max(0.0f, static_cast<float>(widthPx - insets_.left - insets_.right));
    const float h = std::max(0.0f, static_cast<float>(heightPx - insets_.top - insets_.bottom));
    safeAreaPx = {std::min(l, static_cast<float>(widthPx)), std::min(b, static_cast<float>(heightPx)), w, h};
  }
  Insets insets_;
};

}  // namespace ws
