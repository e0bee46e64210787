// Cameras: the orthographic Camera that draws the world, and the virtual cameras that drive it.
//
// A Camera looks down +z from its transform's position; its view is 2 × orthographicSize
// world units high and as wide as its pixel aspect. Screen points are pixels with the origin
// at the bottom-left of the camera's output (the screen, or its render target), y up.
//
// Virtual cameras are rigs: each LateFrame the CameraBrain picks the live one (the enabled
// VirtualCamera with the highest priority; on a tie the one enabled last), and the main camera
// takes its x / y and its lens size, plus the live rig's noise shake. The main camera keeps
// its own z, so its rays still start in front of the scene.
//
// A scene camera (ownSceneOnly) belongs to a scene loaded over another, a minigame's: it draws
// that scene's world alone, fixed in the scene's own units, and no rig, pan or zoom moves it;
// the main camera leaves that scene's world to it. A screen-space canvas names it as its
// worldCamera to say where among the canvases that world is drawn (canvas.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/engine.h"
#include "platform/objects/object.h"

namespace ws {

class Transform;

struct Ray {
  Vector3 origin;
  Vector3 direction;  ///< unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A picture a camera draws into instead of the screen (the minimap). The front end owns the
/// pixels; the engine only knows the size. Shared by the camera and the images that show it.
struct RenderTarget {
  std::string name;
  int width = 256;   ///< pixels
  int height = 256;  ///< pixels
};

class Camera : public Component {
 public:
  float orthographicSize = 5;  ///< half the view height, world units
  Color backgroundColor = Color::Rgb(49, 77, 121);
  float depth = 0;          ///< cameras draw in increasing depth
  uint32_t cullingMask = ~0u;  ///< layers this camera draws
  Rect rect{0, 0, 1, 1};    ///< viewport, as fractions of the screen or the target
  std::shared_ptr<RenderTarget> targetTexture;  ///< null: draws to the screen
  /// Draws only the world of its own scene, which no other camera draws; never the main camera.
  bool ownSceneOnly = false;

  /// The first enabled camera tagged "MainCamera", else the first enabled camera that draws to
  /// the screen and is not a scene camera; null when there is none.
  static Camera* main();
  /// Every enabled camera, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();
  /// The enabled scene camera (ownSceneOnly) of `scene`, or null: the one that draws its world.
  static Camera* OfScene(const Scene* scene);

  /// The output area in pixels (of the screen, or of the render target).
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  /// The world rectangle this camera shows (at any depth: the projection is orthographic).
  Rect worldRect() const;

  /// Screen pixels to world; the result's z is the camera's z plus `screen.z`.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// World to screen pixels; z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// Viewport coordinates run from (0, 0) bottom-left to (1, 1) top-right of the output.
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  /// The ray through a screen point: from the camera's plane straight down +z.
  Ray ScreenPointToRay(Vector3 screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

/// A camera rig that the brain may make live. Its lens size and position (optionally following
/// a target) become the main camera's; its noise amplitude shakes the view.
class VirtualCamera : public Component {
 public:
  int priority = 10;
  float orthographicSize = 5;  ///< the lens: half the view height, world units
  float noiseAmplitude = 0;    ///< world units of shake; 0 is still
  float noiseFrequency = 1;    ///< roughly, swings per second
  Ref<Transform> follow;       ///< when set, the rig keeps its x / y at follow + followOffset
  Vector2 followOffset;

  /// Whether the brain drives the main camera from this rig now.
  bool isLive() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraBrain;
  uint64_t enabledOrder_ = 0;
};

/// Picks the live virtual camera and drives the main camera from it, each LateFrame; also
/// keeps the list of enabled cameras.
class CameraBrain final : public Subsystem {
 public:
  explicit CameraBrain(Engine& engine) : engine_(engine) {}

  /// Seconds of an ease-in-out blend when the live rig changes; 0 cuts at once.
  float blendTime = 0;
  /// Raised in LateFrame when the live rig changes (the previous one may be null).
  Event<VirtualCamera*, VirtualCamera*> liveChanged;

  /// The rig driving the main camera now (null: none is enabled).
  VirtualCamera* liveCamera() const { return live_.get(); }
  /// The highest-priority enabled rig, as LateFrame will pick it.
  VirtualCamera* PickLive() const;
  /// Offset of the live rig's shake at `time` seconds (zero when its amplitude is 0).
  static Vector2 Noise(float amplitude, float frequency, float time);

  void LateFrame() override;

  // For the components.
  void Register(Camera& c);
  void Unregister(Camera& c);
  void Register(VirtualCamera& v);
  void Unregister(VirtualCamera& v);
  const std::vector<Camera*>& cameras() const { return cameras_; }

 private:
  struct Pose {
    Vector2 position;
    float size = 5;
  };
  Pose PoseOf(VirtualCamera& v) const;

  Engine& engine_;
  std::vector<Camera*> cameras_;
  std::vector<VirtualCamera*> rigs_;
  uint64_t nextOrder_ = 1;
  Ref<VirtualCamera> live_;
  // Blend from a frozen pose to the live rig.
  Pose blendFrom_;
  float blendElapsed_ = 0;
  bool blending_ = false;
};

}  // namespace ws
