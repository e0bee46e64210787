// Canvas: the root of an interface tree, drawn screen-space (over the world) or world-space
// (in the world, like a sprite: the wish bubble above a customer).
//
// Screen space: the canvas fills the screen. It is scaled from a reference resolution of
// 1280×720 by the "expand" rule: scaleFactor = min(width / 1280, height / 720), so the canvas
// is never smaller than the reference in either direction and a layout made for 1280×720
// always fits; the extra room goes to the longer side, where stretched anchors take it up.
// World positions inside it are screen pixels (origin bottom-left, y up).
//
// Canvases draw in increasing `sortingOrder` (ties: the one created first below), so the
// highest order is on top and is hit first. A Canvas nested in another canvas is part of the
// outer one; its own order is not used. Screen-space canvases should be root objects.
//
// A screen-space canvas with a worldCamera (a minigame's scene camera, camera.h) holds that
// camera's world in its place among the canvases: the world's sprites draw just beneath the
// canvas and its particles just above it, and a pointer that misses the canvas reaches that
// world's colliders before any canvas below.
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Camera;
class Engine;
class RectTransform;
class Transform;

enum class RenderMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpace;
  int sortingOrder = 0;
  Vector2 referenceResolution{1280, 720};
  /// Screen space: the scene camera whose world this canvas draws over; none by default.
  Ref<Camera> worldCamera;

  /// Screen pixels per canvas unit (1 for world-space canvases: they use their transform).
  float scaleFactor() const;
  /// The canvas's own size in canvas units (screen space: the screen divided by scaleFactor).
  Vector2 sizeInUnits() const;
  /// The pixels the canvas covers: the whole screen for screen space.
  Rect pixelRect() const;
  /// Not inside another enabled canvas.
  bool isRootCanvas() const;
  bool isScreenSpace() const { return renderMode == RenderMode::ScreenSpace; }
  RectTransform* rectTransform() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Places a root screen-space canvas's rectangle over the screen (the layout pass does this).
  void ApplyScreen(RectTransform& rt) const;

 private:
  bool warned_ = false;
};

/// A new root canvas object (with its RectTransform) on the current scene.
Canvas* CreateCanvas(Engine& engine, std::string name, int sortingOrder = 0,
                     RenderMode mode = RenderMode::ScreenSpace, Transform* parent = nullptr);

}  // namespace ws
