// MoveTrain: a small stand-alone mover that eases its object toward a target on the plane.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/objects/component.h"

namespace ws {

class Animator;
class GameObject;

class MoveTrain : public Component {
 public:
  /// Where to move to (world units).
  Vector3 target;
  // Kept for the scenes that set them; the mover itself does not read them.
  Vector3 secondTarget;
  std::vector<Vector3> spawnPoints;
  std::vector<GameObject*> customers;
  int32_t customersCount = 30;
  Animator* trainAnimator = nullptr;
  Animator* cabinAnimator = nullptr;

  /// While true the mover does nothing.
  bool _stopMove = false;

  void Update() override;

 private:
  bool _returnToMove = false;
};

}  // namespace ws
