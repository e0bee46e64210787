// CameraShake: a timed noise shake of a virtual camera.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class VirtualCamera;

class CameraShake : public Component {
 public:
  /// The newest instance.
  static inline CameraShake* Instance = nullptr;

  Ref<VirtualCamera> virtualCamera;
  float shakeTimer = 0;  ///< seconds left

  /// Sets the rig's noise amplitude to `intensity` for `time` seconds. A time of 0 leaves the
  /// amplitude on: nothing counts it down.
  void ShakeCamera(float intensity, float time);

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
  void Update() override;
};

}  // namespace ws
