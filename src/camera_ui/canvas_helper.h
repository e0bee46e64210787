// CanvasHelper: fits a screen canvas's "SafeArea" child to the part of the screen that notches
// and rounded corners leave free, and tells listeners when the screen turns or changes size.
// On the desktop the window is the screen: a resize is what a rotation is on a phone.
//
// The state shared by every canvas lives as long as the game (the engine), across scenes: the
// live helpers in the order they were created (the first one watches the screen each frame),
// the screen as last seen, and the event.
#pragma once

#include <vector>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/ui/screen.h"

namespace ws {

class Canvas;
class RectTransform;

class CanvasHelper : public Component {
 public:
  struct Shared {
    std::vector<CanvasHelper*> helpers;
    Event<> OnResolutionOrOrientationChanged;
    bool screenChangeVarsInitialized = false;
    ScreenOrientation lastOrientation = ScreenOrientation::LandscapeLeft;
    Vector2 lastResolution;  ///< pixels
    Rect lastSafeArea;       ///< pixels
  };
  /// The shared state of the current engine.
  static Shared& shared();
  /// Raised after the screen turned or changed size; the game adds no listener.
  static Event<>& OnResolutionOrOrientationChanged() { return shared().OnResolutionOrOrientationChanged; }

  Ref<Canvas> canvas;
  Ref<RectTransform> rectTransform;
  /// The child named "SafeArea"; null when there is none (the canvas is then left alone).
  Ref<RectTransform> safeAreaTransform;

  /// Anchors "SafeArea" to the screen's safe area, as fractions of the canvas's pixels.
  void ApplySafeArea();
  /// Gives `canvas` a "SafeArea" child (filling it until fitted) and a helper that fits it;
  /// the interface along the screen's edges is built inside the child.
  static RectTransform* AddWithSafeArea(Canvas& canvas);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace ws
