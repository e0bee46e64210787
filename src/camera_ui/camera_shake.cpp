/*
 * Shakes by raising the rig's noise amplitude, then counts shakeTimer down and zeroes the
 * amplitude on the frame the timer runs out.
 */
#include "camera_ui/camera_shake.h"

#include "platform/media/camera.h"
#include "platform/objects/engine.h"

namespace ws {

void CameraShake::ShakeCamera(float intensity, float time) {
  if (VirtualCamera* rig = virtualCamera.get()) rig->noiseAmplitude = intensity;
  // Replaces any time left from an earlier shake.
  shakeTimer = time;
}

void CameraShake::Update() {
  if (shakeTimer <= 0) return;
  shakeTimer -= Time::deltaTime();
  if (shakeTimer <= 0)
    if (VirtualCamera* rig = virtualCamera.get()) rig->noiseAmplitude = 0;
}

}  // namespace ws
