/*
 * Every enabling requests one shake; without a CameraShake instance nothing happens.
 */
#include "camera_ui/shake_on_show.h"

#include "camera_ui/camera_shake.h"

namespace ws {

void ShakeOnShow::OnEnable() {
  if (CameraShake* shake = CameraShake::Instance) shake->ShakeCamera(Intensity, Seconds);
}

}  // namespace ws
